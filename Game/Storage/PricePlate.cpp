/*
 * Holds the price tag of one shelf level, from choosing the item to confirming its price.
 * SetupPricePlate takes kind and cost, the open PricePanel then changes itemSellPrice by slider or
 * held buttons, and only the okay button writes it to EconomyData. Until then storedPrice still
 * gives the recorded price, and the energy charge is worked out between the two. A plate must be
 * set up before Interact will open the panel. Confirming refreshes the shop's plates for the same
 * item. Apart from this, LateUpdate keeps a screen label over the plate.
 */
#include "Game/Storage/PricePlate.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/PricePanel.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/PriceRules.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "Game/Store/StorePrice.h"
#include "Monetization/Services/MonetizationServices.h"

PIZZERIA_COMPONENT(PricePlate);

namespace {
// Every price plate on the display furniture customers shop from.
template <class F> void ForEachPlate(F&& f) {
    // Does nothing without a shop, and passes over missing shelves, placements and plates, so f
    // needs no null checks.
    PizzaShopManager* shop = PizzaShopManager::Instance();
    if (!shop) return;
    for (auto& ref : shop->PizzaRacks) {
        Storage_Shelfs* shelfs = ref.get();
        if (!shelfs) continue;
        for (auto& rack : shelfs->Racks)
            if (ItemPlacement* p = rack.itemPlacement.get())
                if (PricePlate* plate = p->pricePlate()) f(*plate);
    }
}

void PlayPlateClip(ClipType clip) {
    GameFeedback::PlayClip(static_cast<int>(clip));
}
} // namespace

void PricePlate::Awake() {
    if (!outline) outline = GetComponent<engine::Outline>();
    if (outline) outline->setEnabled(false);
    if (pricePlateArrow) pricePlateArrow->SetActive(false);
}

void PricePlate::OnDisable() {
    // A repeat left running would go on changing the price. The label is hidden by hand because it
    // hangs under the UI root and not under the plate.
    StopHolding();
    ShowLabel(false);
}

void PricePlate::OnDestroy() {
    // The label is no child of the plate, so it would outlive it if not destroyed here.
    if (label_) engine::Destroy(label_.get());
}

void PricePlate::LateUpdate() {
    // The label follows the plate on screen; headless there is no screen.
    if (!engine::Application::isHeadless()) PlaceLabel();
}

void PricePlate::ShowLabel(bool show) {
    if (label_ && label_->activeSelf() != show) label_->SetActive(show);
}

void PricePlate::PlaceLabel() {
    PlayerManager* pm = PlayerManager::instance();
    const engine::Camera* cam = pm ? pm->playerCameraComponent.get() : nullptr;
    if (!cam || !cam->isActiveAndEnabled() || itemType == ItemType::Null) {
        ShowLabel(false);
        return;
    }
    // Made the first time there is something to show. If the UI root or the template cannot be
    // found, the next frame tries again.
    if (!label_) {
        engine::GameObject* root = engine::UISystem::Find("PricePanel/PlateLabels");
        engine::TemplatePtr t = root ? engine::Resources::LoadTemplate("UI/PricePlateLabel") : nullptr;
        if (!t) return;
        label_ = engine::Instantiate(t, root->transform());
        if (!label_) return;
        pricePlate_Text = label_->GetComponent<engine::Text>();
        // The price was usually set before the label existed, so the stored text is copied in now.
        if (pricePlate_Text) pricePlate_Text->text = pricePlateLabel;
    }
    auto* rect = label_->GetComponent<engine::RectTransform>();
    // The label sits slightly below the plate's origin, measured along the plate's own up axis.
    const engine::Vector3 at = transform()->position() + transform()->up() * -0.025f;
    const engine::Vector3 screen = cam->WorldToScreenPoint(at);
    // In front of the view, near enough to read, and the plate's face turned to the viewer.
    const engine::Vector3 toEye = cam->transform()->position() - at;
    // The readable face looks along minus forward. With forward (0,0,1) and the eye 2 units away
    // on the negative z side, the dot product is 2 and the label shows; from behind it is
    // negative.
    const bool facing = glm::dot(toEye, -transform()->forward()) > 0.f;
    if (!rect || screen.z < 0.2f || screen.z > labelDistance || !facing) {
        ShowLabel(false);
        return;
    }
    const engine::Transform* parent = label_->transform()->parent();
    const auto* frame = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Screen pixels are divided by the parent's scale to get its own units: x 960 at scale 2
    // becomes 480. The lower limit prevents a division by zero.
    const float scale = frame ? std::max(frame->worldScale().x, 1e-3f) : 1.f;
    rect->anchoredPosition = engine::Vector2(screen.x, screen.y) / scale;
    // Sized like the plate at its distance.
    const float size = std::clamp(1.1f / screen.z, 0.25f, 1.4f);
    // At depth 1.1 the scale is 1 and at 2.2 it is 0.5. Beyond 4.4 it stays at 0.25, and closer
    // than about 0.79 it stays at 1.4.
    label_->transform()->setLocalScale(engine::Vector3(size, size, 1.f));
    ShowLabel(true);
}

void PricePlate::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "pricePlate_Text", path)) ctx.Link(pricePlate_Text, path);
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
    if (engine::fields::Read(f, "pricePlateArrow", path)) ctx.LinkObject(pricePlateArrow, path);
    engine::fields::Read(f, "incrementAmount", incrementAmount);
    engine::fields::Read(f, "incrementInterval", incrementInterval);
}

// ---- kind and price ----------------------------------------------------------------------------------

void PricePlate::SetupPricePlate(const PizzaInfo* pizzaInfo, const SideOrderInfo* sideOrderInfo) {
    // The pizza wins if both are given. With neither, the plate returns early and keeps its former
    // kind and price.
    if (pizzaInfo) {
        itemType = ItemType::Pizza;
        selectedPizzaType = pizzaInfo->Type;
        itemSprite = pizzaInfo->Icon;
        itemName = pizzaInfo->Name;
        itemPrice = pizzaInfo->CostPrice;
    } else if (sideOrderInfo) {
        itemType = ItemType::SideOrder;
        selectedSideOrderType = sideOrderInfo->Type;
        itemSprite = sideOrderInfo->Icon;
        itemName = sideOrderInfo->Name;
        itemPrice = sideOrderInfo->CostPrice;
    } else {
        return;
    }
    itemMarketPrice = PriceRules::MarketPrice(itemPrice);
    // Has to follow the branch above, since storedPrice depends on the kind and cost just set. A
    // working price that was not confirmed is overwritten here.
    itemSellPrice = static_cast<float>(storedPrice().dollars());
    profitTemp = itemSellPrice - itemPrice;
    SetLabel(itemSellPrice);
}

bool PricePlate::Shows(ItemType type, PizzaTypes pizza, SideOrderTypes sideOrder) const {
    if (type != itemType) return false;
    if (type == ItemType::Pizza) return selectedPizzaType == pizza;
    if (type == ItemType::SideOrder) return selectedSideOrderType == sideOrder;
    // A plate without a kind matches nothing, not even a question for ItemType::Null.
    return false;
}

PizzaPrice* PricePlate::pizzaPrice() const {
    return itemType == ItemType::Pizza ? EconomyData::Instance().GetPizza(selectedPizzaType) : nullptr;
}

SideOrderPrice* PricePlate::sideOrderPrice() const {
    return itemType == ItemType::SideOrder ? EconomyData::Instance().GetSideOrder(selectedSideOrderType)
                                           : nullptr;
}

money::Cents PricePlate::storedPrice() const {
    if (const PizzaPrice* p = pizzaPrice()) return p->SellingPrice();
    if (const SideOrderPrice* s = sideOrderPrice()) return s->SellingPrice();
    // With no economy entry for the item, its cost price stands in as the stored price.
    return PriceRules::RoundToCents(itemPrice);
}

float PricePlate::sliderMinimum() const {
    return PriceRules::MinimumPrice(itemPrice);
}

float PricePlate::sliderMaximum() const {
    return PriceRules::MaximumPrice(itemPrice);
}

int PricePlate::PricePlateEnergyRequirement(float currentPrice) const {
    // All three prices go in as whole cents, so tiny float differences cannot count as a price
    // change.
    return PriceRules::EnergyRequirement(PriceRules::RoundToCents(itemPrice), storedPrice(),
                                         PriceRules::RoundToCents(currentPrice));
}

void PricePlate::SetLabel(float price) {
    pricePlateLabel = StorePrice::Format(PriceRules::RoundToCents(price).value);
    if (pricePlate_Text) pricePlate_Text->text = pricePlateLabel;
}

// ---- the panel ---------------------------------------------------------------------------------------

void PricePlate::Interact() {
    if (itemType != ItemType::Pizza && itemType != ItemType::SideOrder) {
        engine::Debug::Log("Price plate shows no kind yet");
        return;
    }
    PricePanel* panel = PricePanel::instance();
    if (!panel) {
        engine::Debug::LogWarning("No price panel in the scene");
        return;
    }
    // Set up again from the recorded kind, so the stored price is what the panel starts from.
    const GameDataManager* gdm = GameDataManager::instance();
    // If the item info is not found, SetupPricePlate returns early and the values already on the
    // plate are used.
    if (gdm && itemType == ItemType::Pizza)
        SetupPricePlate(gdm->GetPizzaInfo(selectedPizzaType), nullptr);
    else if (gdm)
        SetupPricePlate(nullptr, gdm->GetSideOrderInfo(selectedSideOrderType));
    // The setup has normally just put the working price back to the stored one, so this is the
    // requirement for an unchanged price.
    energyRequired = PricePlateEnergyRequirement(itemSellPrice);
    panel->Open(*this);

    if (PlayerHands* hands = PlayerHands::instance()) hands->EnterStationView(true);
    if (PlayerManager* pm = PlayerManager::instance()) pm->EnterStationView(pm->playerCameraTransform(), 0.f);
    PlayPlateClip(ClipType::UIPopUp);
    engine::Haptics::Play(engine::HapticKind::LightImpact);

    // The first opening completes this tutorial step, and the guiding arrows go off on the shop's
    // other plates too, not just on this one.
    if (TutorialManager::Pending(&TutorialManager::interactWithPricePlate)) {
        TutorialManager* t = TutorialManager::instance();
        t->interactWithPricePlate = false;
        ForEachPlate([](PricePlate& p) {
            if (p.pricePlateArrow) p.pricePlateArrow->SetActive(false);
        });
        t->CompleteTutorialStep(0.f);
    }
    MonetizationServices::Ads::HideBanner();
}

void PricePlate::OpenSoon() {
    // The plate is held through a Ref and checked again after the delay, because by then it may be
    // gone or disabled, or a panel may already be open.
    engine::Ref<PricePlate> self(this);
    engine::Tween::DelayedCall(0.3f, [self] {
        PricePlate* p = self.get();
        PricePanel* panel = PricePanel::instance();
        if (p && p->isActiveAndEnabled() && panel && !panel->isOpen()) p->Interact();
    });
}

void PricePlate::PriceChanged() {
    // Only the working values and the panel follow a change. The plate's label and the stored
    // price wait for the okay button.
    profitTemp = itemSellPrice - itemPrice;
    energyRequired = PricePlateEnergyRequirement(itemSellPrice);
    if (PricePanel* panel = PricePanel::instance(); panel && panel->currentPricePlateScript.get() == this)
        panel->ShowPrice(*this);
    // The step needs a price at least 100 cents above cost: a pizza costing 5.00 must reach 6.00.
    if (itemType == ItemType::Pizza && TutorialManager::Pending(&TutorialManager::adjustPizzaPrice) &&
        PriceRules::RoundToCents(itemSellPrice).value >= PriceRules::RoundToCents(itemPrice).value + 100) {
        TutorialManager::instance()->adjustPizzaPrice = false;
        TutorialManager::instance()->CompleteTutorialStep(0.f);
    }
}

void PricePlate::OnPricePlateSliderChange(float value) {
    itemSellPrice = value;
    PriceChanged();
    const float now = engine::Time::unscaledTime();
    // The price has already changed above; the gap only thins out the clicks while the slider
    // moves. CallingSound lets the first click through before lastSound_ holds a real time.
    if (CallingSound && now - lastSound_ < kSoundGap) return;
    PlayPlateClip(ClipType::IncrementDecrement);
    lastSound_ = now;
    CallingSound = true;
}

void PricePlate::Step(bool up) {
    // Whole cents, so a long hold never drifts off the cent.
    const int64_t step = std::max<int64_t>(1, PriceRules::RoundToCents(incrementAmount).value);
    const int64_t now = PriceRules::RoundToCents(itemSellPrice).value;
    const int64_t lo = PriceRules::RoundToCents(sliderMinimum()).value;
    const int64_t hi = PriceRules::RoundToCents(sliderMaximum()).value;
    // At the limit the step ends without a sound or an update. Just short of it the step is cut:
    // from 995 with a step of 10 and a maximum of 1000, the price goes to 1000.
    if (up ? now >= hi : now <= lo) return;
    const int64_t next = up ? std::min(now + step, hi) : std::max(now - step, lo);
    itemSellPrice = static_cast<float>(money::FromCents(next));
    PriceChanged();
    PlayPlateClip(ClipType::IncrementDecrement);
}

engine::Routine PricePlate::Repeat(bool up) {
    while (up ? isButtonHeld_Increment : isButtonHeld_Decrement) {
        // Stepping before waiting means a hold need not last a full interval to count.
        Step(up);
        co_await engine::WaitForSeconds(incrementInterval);
    }
}

void PricePlate::OnPointerDown_Increment() {
    // repeat_ can hold only one routine, so a repeat from the other button is ended before a new
    // one takes its place.
    StopHolding();
    isButtonHeld_Increment = true;
    repeat_ = StartCoroutine(Repeat(true));
}

void PricePlate::OnPointerUp_Increment() {
    isButtonHeld_Increment = false;
    if (repeat_.running()) StopCoroutine(repeat_);
}

void PricePlate::OnPointerDown_Decrement() {
    StopHolding();
    isButtonHeld_Decrement = true;
    repeat_ = StartCoroutine(Repeat(false));
}

void PricePlate::OnPointerUp_Decrement() {
    isButtonHeld_Decrement = false;
    if (repeat_.running()) StopCoroutine(repeat_);
}

void PricePlate::StopHolding() {
    isButtonHeld_Increment = isButtonHeld_Decrement = false;
    // Clearing the flags alone would let the routine sit out its current wait, so it is stopped as
    // well.
    if (repeat_.running()) StopCoroutine(repeat_);
}

void PricePlate::OnPricePlateOkayButton() {
    auto& eco = EconomyData::Instance();
    // What is charged is worked out on what is stored: the price to the cent.
    const money::Cents price =
        std::max(PriceRules::RoundToCents(itemSellPrice), PriceRules::RoundToCents(sliderMinimum()));
    energyRequired = PriceRules::EnergyRequirement(PriceRules::RoundToCents(itemPrice), storedPrice(), price);
    // Checked before anything is changed: on refusal the panel stays open with the chosen price,
    // and the stored price is untouched.
    if (eco.energy < energyRequired) {
        if (UIManager* hud = UIManager::instance())
            hud->Refuse(Messages::ToastLangEnergy());
        else
            GameFeedback::Refuse(Messages::ToastLangEnergy());
        return;
    }
    // A free change needs no HUD. A paid one goes on only once the energy has really been spent,
    // so no price is stored without payment.
    if (energyRequired > 0) {
        UIManager* hud = UIManager::instance();
        if (!hud || !hud->TrySpendEnergy(energyRequired, "PricePlate")) {
            engine::Debug::LogWarning("Price not confirmed: the energy could not be spent");
            return;
        }
    }
    if (!eco.isTutorial) MonetizationServices::Ads::ShowBanner();
    StopHolding();
    // Brings the working price to exactly the cents that are charged and stored, including a price
    // raised to the minimum.
    itemSellPrice = static_cast<float>(price.dollars());
    SetLabel(itemSellPrice);
    if (PizzaPrice* p = pizzaPrice())
        p->Price = price.dollars();
    else if (SideOrderPrice* s = sideOrderPrice())
        s->Price = price.dollars();

    // Must come after the price is written, because each matching plate reads the stored price
    // again and would otherwise fall back to the old one.
    RefreshPlatesOfKind();
    Close();
    energyRequired = 0;
    PlayPlateClip(ClipType::ButtonClick);
    engine::Haptics::Play(engine::HapticKind::LightImpact);

    TutorialManager::OnPriceConfirmed(itemType);
    // Saved last, so that the new price is part of what is written.
    EconomyData::Save();
}

void PricePlate::RefreshPlatesOfKind() const {
    const GameDataManager* gdm = GameDataManager::instance();
    if (!gdm) return;
    // The loop can reach this plate too, and SetupPricePlate writes these fields, so copies keep
    // the searched kind fixed.
    const ItemType type = itemType;
    const PizzaTypes pizza = selectedPizzaType;
    const SideOrderTypes sideOrder = selectedSideOrderType;
    const PizzaInfo* pizzaInfo = type == ItemType::Pizza ? gdm->GetPizzaInfo(pizza) : nullptr;
    const SideOrderInfo* sideOrderInfo =
        type == ItemType::SideOrder ? gdm->GetSideOrderInfo(sideOrder) : nullptr;
    // The item type decides as much as the kind: a plate that showed this pizza before it took a
    // side order still has the pizza in its kind field.
    ForEachPlate([&](PricePlate& p) {
        if (p.Shows(type, pizza, sideOrder)) p.SetupPricePlate(pizzaInfo, sideOrderInfo);
    });
}

void PricePlate::Close() {
    PricePanel* panel = PricePanel::instance();
    // The panel is shared, so it is closed only while it shows this plate and not when another one
    // has opened it.
    if (panel && panel->currentPricePlateScript.get() == this) panel->Close();
}

// ---- aiming ------------------------------------------------------------------------------------------

void PricePlate::OnHoverEnter() {
    if (outline) outline->setEnabled(true);
    // There is no carried item to check against a plate, so aiming at it is green in every case.
    HoverFeedback::SetColour(HoverFeedback::Green);
    HoverFeedback::ShowButtonOutline(true);
}

void PricePlate::OnHoverExit() {
    if (outline) outline->setEnabled(false);
    HoverFeedback::ShowButtonOutline(false);
}

void PricePlate::Throw() {
    // Throwing, opening, closing and leaving mean nothing for a plate; these calls log an error
    // and change no state.
    engine::Debug::LogError("A price plate cannot be thrown", gameObject());
}

void PricePlate::OpenContainer() {
    engine::Debug::LogError("A price plate cannot be opened", gameObject());
}

void PricePlate::CloseContainer() {
    engine::Debug::LogError("A price plate cannot be closed", gameObject());
}

void PricePlate::OnExit() {
    engine::Debug::LogError("A price plate has no view to leave", gameObject());
}
