/*
 * Shows one shared price panel for whichever plate opened it and passes the slider, plus, minus
 * and okay input back to that plate, which owns the price. Start wires the controls once; they
 * look up the current plate at each event, so Open only has to switch the reference. ShowPrice
 * redraws from the plate's fields, and a flag keeps slider writes made here from being taken as
 * the player's input. Close ends any held button, drops the plate and brings the player back.
 */
#include "Game/HUD/PricePanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/HeldButton.h"
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/Presentation/WidgetText.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Storage/PriceRules.h"
#include "Game/Store/StorePrice.h"

PIZZERIA_COMPONENT(PricePanel);

namespace {
const engine::Vector4 kLoss{1.f, 0.f, 0.f, 1.f};
const engine::Vector4 kGain{0.f, 1.f, 0.f, 1.f};

void Set(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// Rounds to whole cents by the same rule as the profit in ShowPrice, so the shown sell price minus
// the shown cost agrees with the shown profit.
std::string Dollars(float amount) {
    return StorePrice::Format(PriceRules::RoundToCents(amount).value);
}
} // namespace

PricePanel* PricePanel::instance() {
    if (!instance_) {
        if (auto* s = engine::SceneManager::activeScene()) instance_ = s->FindObjectOfType<PricePanel>(true);
    }
    return instance_.get();
}

void PricePanel::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    auto text = [&](const char* key, engine::Ref<engine::Text>& ref) {
        if (engine::fields::Read(f, key, p)) ctx.Link(ref, p);
    };
    auto button = [&](const char* key, engine::Ref<engine::Button>& ref) {
        if (engine::fields::Read(f, key, p)) ctx.Link(ref, p);
    };
    if (engine::fields::Read(f, "panel", p)) ctx.LinkObject(panel, p);
    if (engine::fields::Read(f, "item_Image", p)) ctx.Link(item_Image, p);
    if (engine::fields::Read(f, "slider", p)) ctx.Link(slider, p);
    text("itemName_Text", itemName_Text);
    text("cost_Text", cost_Text);
    text("sell_Text", sell_Text);
    text("market_Text", market_Text);
    text("profit_Text", profit_Text);
    text("energy_Text", energy_Text);
    button("plusButton", plusButton);
    button("minusButton", minusButton);
    button("okayButton", okayButton);
}

void PricePanel::Awake() {
    instance_ = this;
}

void PricePanel::OnDestroy() {
    // A newer panel may have taken the slot in its Awake, so only the current holder clears it.
    if (instance_.get() == this) instance_.reset();
}

void PricePanel::Start() {
    if (panel) panel->SetActive(false);
    // The controls act on the plate the panel was opened for.
    auto plate = [this] { return currentPricePlateScript.get(); };
    if (slider)
        controls_ += slider->onValueChanged.Subscribe([this, plate](float v) {
            if (PricePlate* p = plate(); p && !settingSlider_) p->OnPricePlateSliderChange(v);
        });
    if (okayButton)
        controls_ += okayButton->onClick.Subscribe([plate] {
            if (PricePlate* p = plate()) p->OnPricePlateOkayButton();
        });
    HeldButton::Wire(plusButton.get(), controls_, plate, &PricePlate::OnPointerDown_Increment,
                     &PricePlate::OnPointerUp_Increment);
    HeldButton::Wire(minusButton.get(), controls_, plate, &PricePlate::OnPointerDown_Decrement,
                     &PricePlate::OnPointerUp_Decrement);
}

bool PricePanel::isOpen() const {
    return panel && panel->activeSelf();
}

void PricePanel::Open(PricePlate& plate) {
    // If a button is held while the panel changes plates, its release would go to the new plate.
    // The old plate is therefore told now that both buttons are up.
    if (PricePlate* old = currentPricePlateScript.get(); old && old != &plate) {
        old->OnPointerUp_Increment();
        old->OnPointerUp_Decrement();
    }
    currentPricePlateScript = &plate;
    if (item_Image) item_Image->setSprite(plate.itemSprite);
    if (itemName_Text) {
        const bool arabic = EconomyData::Instance().CurrentLanguage == Language::ar;
        const std::string name =
            plate.itemType == ItemType::Pizza
                ? Messages::PizzaNameLang(plate.selectedPizzaType, plate.itemName)
                : Messages::SideOrderNameLang(plate.selectedSideOrderType, plate.itemName);
        WidgetText::Set(*itemName_Text, name, arabic);
    }
    Set(cost_Text, Dollars(plate.itemPrice));
    const std::string market = Dollars(plate.itemMarketPrice);
    // Keeps what follows the dollar sign. Without one, find gives npos, npos + 1 wraps to 0 and
    // the whole text stays.
    Set(market_Text, market.substr(market.find('$') + 1));
    if (slider) {
        // The range is set under the guard too, so a value change it may raise does not reach the
        // plate as an edit.
        settingSlider_ = true;
        slider->setMinValue(plate.sliderMinimum());
        slider->setMaxValue(plate.sliderMaximum());
        slider->SetValueWithoutNotify(plate.itemSellPrice);
        settingSlider_ = false;
    }
    ShowPrice(plate);
    if (panel) panel->SetActive(true);
}

void PricePanel::ShowPrice(const PricePlate& plate) {
    Set(sell_Text, Dollars(plate.itemSellPrice));
    // Subtracted in whole cents: 2.50 less 1.75 is 250 - 175 = 75, and float error cannot turn a
    // break-even price into a loss. Zero takes the gain colour.
    const int64_t profit =
        PriceRules::RoundToCents(plate.itemSellPrice).value - PriceRules::RoundToCents(plate.itemPrice).value;
    Set(profit_Text, StorePrice::Format(profit));
    if (profit_Text) profit_Text->color = profit < 0 ? kLoss : kGain;
    Set(energy_Text, std::to_string(plate.energyRequired));
    if (slider && slider->value() != plate.itemSellPrice) {
        settingSlider_ = true;
        slider->SetValueWithoutNotify(plate.itemSellPrice);
        settingSlider_ = false;
    }
}

void PricePanel::Close() {
    // The hidden panel may not see the pointer go up, so both holds end here, while the plate is
    // still known.
    if (PricePlate* p = currentPricePlateScript.get()) {
        p->OnPointerUp_Increment();
        p->OnPointerUp_Decrement();
    }
    currentPricePlateScript.reset();
    if (panel) panel->SetActive(false);
    // The player and its controls come back.
    auto back = [] {
        if (PlayerHands* hands = PlayerHands::instance()) hands->LeaveStationView();
    };
    // In a station view the hand release is passed along with the exit; outside one there is no
    // exit to make, so it runs at once.
    if (PlayerManager* pm = PlayerManager::instance(); pm && pm->inStationView())
        pm->ExitStationView(0.f, back);
    else
        back();
}

void PricePanel::Update() {
    // The plate went away under the panel (its furniture was removed): nothing is left to confirm.
    if (isOpen() && !currentPricePlateScript) Close();
}
