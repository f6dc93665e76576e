/*
 * Drives one shared panel for whichever oven was opened last. OpenPanel stores that oven in
 * TempBakingOven and fills the widgets; the upgrade and boost handlers fetch the oven and its
 * BakePizzas through this reference on each press and stop when either is missing. Upgrade takes
 * the money, raises the oven's level and redraws through OpenPanel, while both boost routes end in
 * StartBoost, which closes the panel. In between, Update refreshes the slot count and boost timer
 * while UpdateRemaing is set and the panel is open.
 */
#include "Game/Kitchen/OvenUpgradePanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/Money.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaContainer.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/Messages/KitchenMessages.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Storage/PizzaShelf.h"
#include "Monetization/Services/MonetizationServices.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

PIZZERIA_COMPONENT(OvenUpgradePanel);

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
void SetFill(const engine::Ref<engine::Image>& i, float f) {
    if (i) i->fillAmount = f;
}
// Climbs from the tapped object through its parents, so a tap on a child part still finds the
// oven. Null when g is null or no ancestor carries one.
BakingOven* OvenOf(engine::GameObject* g) {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (auto* o = t->gameObject()->GetComponent<BakingOven>()) return o;
    return nullptr;
}
} // namespace

OvenUpgradePanel* OvenUpgradePanel::instance() {
    return instance_.get();
}

void OvenUpgradePanel::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    // A key that cannot be read leaves its reference unlinked, which is why the widgets are tested
    // before use further down.
    auto link = [&](const char* key, auto& ref) {
        if (engine::fields::Read(f, key, p)) ctx.Link(ref, p);
    };
    if (engine::fields::Read(f, "panel", p)) ctx.LinkObject(panel, p);
    link("PizzaImg", PizzaImg);
    link("upgradeCapacityFill", upgradeCapacityFill);
    link("upgradePizzaTimeFill", upgradePizzaTimeFill);
    link("MainTitleText", MainTitleText);
    link("currentLevel", currentLevel);
    link("currentCapacity", currentCapacity);
    link("currentPizzaTime", currentPizzaTime);
    link("currentbakingCount", currentbakingCount);
    link("upgradeCapacityPercent", upgradeCapacityPercent);
    link("upgradePizzaTimePercent", upgradePizzaTimePercent);
    link("Price", Price);
    link("boostTimer", boostTimer);
    link("upgradeButton", upgradeButton);
    link("BoostEnergyBtn", BoostEnergyBtn);
    link("BoostRewBtn", BoostRewBtn);
    link("closeButton", closeButton);
}

void OvenUpgradePanel::Awake() {
    instance_ = this;
    // Tapping an oven opens this panel for it.
    PlayerHands::openOvenPizzaMenu = [](engine::GameObject* g) {
        if (BakingOven* oven = OvenOf(g)) oven->OpenPizzaMenuPanel();
    };
}

void OvenUpgradePanel::OnDestroy() {
    // A panel that has been replaced by a newer one's Awake must leave the shared instance and
    // hook alone; clearing them here would cut off the newer panel.
    if (instance_.get() == this) {
        instance_.reset();
        PlayerHands::openOvenPizzaMenu = nullptr;
    }
}

void OvenUpgradePanel::Start() {
    if (panel) panel->SetActive(false);
    if (upgradeButton) buttons_ += upgradeButton->onClick.Subscribe([this] { Upgrade(); });
    if (BoostEnergyBtn) buttons_ += BoostEnergyBtn->onClick.Subscribe([this] { BoostOven(false); });
    if (BoostRewBtn) buttons_ += BoostRewBtn->onClick.Subscribe([this] { BoostOven(true); });
    if (closeButton) buttons_ += closeButton->onClick.Subscribe([this] { ClosePanel(); });
}

bool OvenUpgradePanel::isOpen() const {
    return panel && panel->activeSelf();
}

float OvenUpgradePanel::CapacityBar(int capacity) {
    // The factor is 1/8, the width of the range from 2 to 10: a capacity of 6 gives (6 - 2) *
    // 0.125 = 0.5, and values outside the range stop at empty or full.
    return std::clamp(static_cast<float>(capacity - 2) * 0.125f, 0.f, 1.f);
}

float OvenUpgradePanel::TimeBar(float time, float defaultTime, float lastTime) {
    // Upgrades that shorten the time make both differences negative, so their ratio still runs
    // from 0 to 1: default 20, last 10 and time 15 give -5 / -10 = 0.5.
    const float span = lastTime - defaultTime;
    // The tolerance keeps a near-zero span out of the division below.
    if (!std::isfinite(span) || std::fabs(span) < 1e-6f) return 1.f;
    const float f = (time - defaultTime) / span;
    return std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 1.f;
}

std::string OvenUpgradePanel::ShortNumber(float value) {
    char text[32];
    // %g drops trailing zeros and keeps up to six significant digits. A value that is not finite
    // prints as 0.
    std::snprintf(text, sizeof text, "%g", std::isfinite(value) ? static_cast<double>(value) : 0.0);
    return text;
}

void OvenUpgradePanel::OpenPanel(BakingOven* oven) {
    BakePizzas* b = oven ? oven->bakePizzas() : nullptr;
    // Leaving before TempBakingOven is assigned keeps the panel on its earlier oven when this one
    // has nothing to show.
    if (!b) return;
    TempBakingOven = oven;
    const GameDataManager* gdm = GameDataManager::instance();
    const PizzaInfo* info = gdm ? gdm->GetPizzaInfo(b->ToBakePizzaType) : nullptr;
    if (PizzaImg && info) PizzaImg->setSprite(info->Icon);
    SetText(MainTitleText, ToString(b->ToBakePizzaType));
    // Levels count from 0 inside and from 1 on screen: CurrentLevel 0 reads as 1.
    SetText(currentLevel, std::to_string(oven->CurrentLevel + 1));
    SetText(currentCapacity, std::to_string(oven->bakingOvenCapacity));
    SetText(currentPizzaTime, ShortNumber(oven->TimerBTW));
    if (oven->IsMax()) {
        const std::string max = Messages::MaxLang();
        SetText(Price, max);
        SetText(upgradeCapacityPercent, max);
        SetText(upgradePizzaTimePercent, max);
        SetFill(upgradeCapacityFill, 1.f);
        SetFill(upgradePizzaTimeFill, 1.f);
    } else if (const OvenData* next = b->NextUpgradeOvenData()) {
        const OvenData* last = b->MxnOvenData();
        SetText(upgradeCapacityPercent, std::to_string(next->Capacity));
        SetFill(upgradeCapacityFill, CapacityBar(next->Capacity));
        SetText(upgradePizzaTimePercent, ShortNumber(next->TimeBTW) + Messages::SecondsLang());
        // The bar measures how far the next step gets from the default time towards the last
        // step's. Without a last step the next one is its own end point and the bar is full.
        SetFill(upgradePizzaTimeFill,
                TimeBar(next->TimeBTW, b->UpgradeInfo.DefaultTimerBTW, last ? last->TimeBTW : next->TimeBTW));
        std::string price = "$";
        price += std::to_string(next->Price);
        SetText(Price, price);
    }
    if (BoostEnergyBtn) BoostEnergyBtn->setInteractable(!b->IsBoostEnable);
    if (BoostRewBtn) BoostRewBtn->setInteractable(!b->IsBoostEnable);
    // Upgrade also comes through here to redraw a panel that is already open, so the banner is
    // dropped only on the change from closed to open. ClosePanel shows it again.
    if (!isOpen() && panel) {
        panel->SetActive(true);
        MonetizationServices::Ads::DestroyBanner();
    }
    UpdateRemaing = true;
    RefreshCount();
}

void OvenUpgradePanel::RefreshCount() {
    BakingOven* oven = TempBakingOven.get();
    BakePizzas* b = oven ? oven->bakePizzas() : nullptr;
    if (!b) return;
    std::string count = "0";
    // With a capacity of 4 and 1 available pizza this reads 03; the lower bound keeps the number
    // from going negative.
    count += std::to_string(std::max(b->Capacity() - b->AvailablePizzas, 0));
    SetText(currentbakingCount, count);
    // Writing an empty string when no boost runs clears the last time left in the label.
    SetText(boostTimer, b->IsBoostEnable ? b->TimerText : std::string());
}

void OvenUpgradePanel::Update() {
    if (UpdateRemaing && isOpen()) RefreshCount();
}

void OvenUpgradePanel::Upgrade() {
    BakingOven* oven = TempBakingOven.get();
    BakePizzas* b = oven ? oven->bakePizzas() : nullptr;
    if (!b) return;
    if (oven->IsMax()) {
        GameFeedback::ShowToast(Messages::FullyUpgradedLang(), uicolors::Yellow);
        return;
    }
    const OvenData* next = b->NextUpgradeOvenData();
    UIManager* hud = UIManager::instance();
    // All the conditions for a sale are settled before any money moves, so a missing step or HUD
    // costs nothing.
    if (!next || !hud) return;
    // A short balance is refused with the cash toast, sound and haptic; the tutorial's upgrade step is
    // done either way, so a player short of cash is never stuck there.
    const money::Cents price = money::Cents::FromDollars(next->Price);
    // A step priced 0 skips the spend and is still applied. When the spend is refused, nothing has
    // been booked and the oven keeps its level.
    if (next->Price > 0 && !hud->TrySpendCash(price)) {
        if (TutorialManager::Pending(&TutorialManager::UpgradeOven)) FinishTutorialUpgrade(oven);
        return;
    }
    // What the shop spends on its equipment is a supply cost of the day.
    EconomyData::Instance().BookSupplyCost(price);
    EconomyData::Save();
    oven->UpdateLevel();
    // The redraw looks the next step up again, since the one read above belonged to the old level.
    OpenPanel(oven);
    // This has to follow the redraw: finishing the tutorial step closes the panel, and a later
    // OpenPanel would open it again.
    if (TutorialManager::Pending(&TutorialManager::UpgradeOven)) FinishTutorialUpgrade(oven);
}

// Needs an oven whose bakePizzas() is not null; both calls come from Upgrade after it has checked
// that.
void OvenUpgradePanel::FinishTutorialUpgrade(BakingOven* oven) {
    BakePizzas* b = oven->bakePizzas();
    // When Complete reports false, no pizzas are handed out and the panel stays as it is.
    if (!TutorialManager::Complete(&TutorialManager::UpgradeOven)) return;
    // Four pizzas at once, all within reach, and the oven bakes from now on.
    for (int i = 0; i < 4; ++i)
        b->InstantiatePizza();
    // Runs after the spawning so that boxes just put into the slots are unlocked as well; while
    // CanInterect is false, PizzaContainer::Interact turns the player away.
    for (auto& slot : b->pizzaSpawnPoints)
        if (auto* c = slot.i ? slot.i->GetComponent<PizzaContainer>() : nullptr) c->CanInterect = true;
    b->CanBakePizza = true;
    const int layer = engine::LayerMask::NameToLayer("Default");
    if (EnvInitializer* env = EnvInitializer::Instance(); env && !env->Ovens.empty() && env->Ovens[0])
        env->Ovens[0]->gameObject()->setLayer(layer);
    if (auto* scene = engine::SceneManager::activeScene())
        for (PizzaShelf* shelf : scene->FindObjectsOfType<PizzaShelf>())
            shelf->gameObject()->setLayer(layer);
    ClosePanel();
}

void OvenUpgradePanel::BoostOven(bool rewarded) {
    BakingOven* oven = TempBakingOven.get();
    BakePizzas* b = oven ? oven->bakePizzas() : nullptr;
    if (!b || b->IsBoostEnable) return;
    if (rewarded) {
        // Without a loaded ad the facade says so and the reward never comes.
        engine::Ref<OvenUpgradePanel> self(this);
        // The reward can arrive after the panel or the oven is gone, or after another oven was
        // opened. StartBoost works on TempBakingOven, so the callback compares it with the oven
        // the ad was started for and does nothing when they differ.
        engine::Ref<BakingOven> target(oven);
        MonetizationServices::Ads::ShowRewarded(
            [self, target] {
                if (self && target && self->TempBakingOven.get() == target.get()) self->StartBoost();
            },
            "OvenBoost");
        return;
    }
    UIManager* hud = UIManager::instance();
    if (!hud) return;
    // Tested ahead of the spend so that a shortfall gets its own message: 4 energy is refused
    // here, 5 goes on. TrySpendEnergy can still refuse, and then no boost starts.
    if (EconomyData::Instance().energy < kBoostEnergy) {
        GameFeedback::Refuse(Messages::ToastLangEnergy());
        return;
    }
    if (!hud->TrySpendEnergy(kBoostEnergy)) return;
    StartBoost();
}

void OvenUpgradePanel::StartBoost() {
    BakingOven* oven = TempBakingOven.get();
    BakePizzas* b = oven ? oven->bakePizzas() : nullptr;
    // Checked again because the rewarded route gets here later than the check in BoostOven, and a
    // boost may have started meanwhile.
    if (!b || b->IsBoostEnable) return;
    b->EnableBoost();
    if (BoostEnergyBtn) BoostEnergyBtn->setInteractable(false);
    if (BoostRewBtn) BoostRewBtn->setInteractable(false);
    ClosePanel();
}

void OvenUpgradePanel::ClosePanel() {
    // Cleared even when the panel is already hidden, which stops the refresh in Update. The early
    // return below keeps the banner and click sound to real closings and also covers a null panel.
    UpdateRemaing = false;
    if (!isOpen()) return;
    panel->SetActive(false);
    MonetizationServices::Ads::ShowBanner();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::ButtonClick);
}
