/*
 * Turns the saved locks in EconomyData and the store level into one of three looks, and spends
 * energy to clear a lock. Start, OnEnable, a language change and a purchase all lead to UpdateUI,
 * which asks Choose for the look and shows one of three objects to match. BuyItem asks Choose
 * again before it charges, then clears the flag, saves, redraws and starts the cashier or cleaner
 * manager. The saved flags are the lasting state; look_ only records what was drawn last.
 */
#include "Game/Staff/ServicesBtn.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/Messages/StaffMessages.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Presentation/WidgetText.h"
#include "Game/Staff/CashierManager.h"
#include "Game/Staff/CleanerManager.h"

PIZZERIA_COMPONENT(ServicesBtn);

namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void Refuse(const std::string& message) {
    if (UIManager* hud = UIManager::instance())
        hud->Refuse(message);
    else
        GameFeedback::Refuse(message);
}

} // namespace

// The level test outranks the flag. With UnlockLevel 3, store level 2 gives Locked even if the
// service is already unlocked; at level 3 a set flag gives Buyable and a cleared one Owned. Trash
// is owned from the start, and types without a saved flag stay Locked at every level.
ServicesBtn::Look ServicesBtn::Choose() const {
    const auto& eco = EconomyData::Instance();
    bool locked = true;
    switch (serviceType) {
    case ServiceType::Trash:
        return Look::Owned;
    case ServiceType::Cashier:
        locked = eco.cashierIsLocked;
        break;
    case ServiceType::Cleaner:
        locked = eco.cleanerIsLocked;
        break;
    default:
        return Look::Locked;
    }
    const bool levelReached = eco.CurrentStoreLevel >= UnlockLevel;
    if (levelReached && locked) return Look::Buyable;
    return !levelReached || locked ? Look::Locked : Look::Owned;
}

void ServicesBtn::UpdateUI() {
    switch (Choose()) {
    case Look::Owned:
        Purchase();
        break;
    case Look::Buyable:
        Unlocked();
        break;
    case Look::Locked:
        Locked();
        break;
    }
}

void ServicesBtn::Purchase() {
    look_ = Look::Owned;
    Show(Purchased, true);
    Show(BuyBtn, false);
    Show(LockedBtn, false);
}

void ServicesBtn::Unlocked() {
    look_ = Look::Buyable;
    Show(BuyBtn, true);
    Show(LockedBtn, false);
    Show(Purchased, false);
}

void ServicesBtn::Locked() {
    look_ = Look::Locked;
    Show(LockedBtn, true);
    Show(BuyBtn, false);
    Show(Purchased, false);
    if (UnlocksAt) {
        // The text is set on each redraw, so a language change reaches it through UpdateUI; Arabic
        // is flagged separately for WidgetText.
        const bool arabic = EconomyData::Instance().CurrentLanguage == Language::ar;
        WidgetText::Set(*UnlocksAt, Messages::UnlocksAtLevelLang(UnlockLevel), arabic);
    }
}

void ServicesBtn::OnLockBtn() {
    if (UIManager* hud = UIManager::instance())
        hud->ShowToast(Messages::ItemIsLockedLang(), uicolors::Red);
    else
        GameFeedback::ShowToast(Messages::ItemIsLockedLang(), uicolors::Red);
}

bool ServicesBtn::BuyItem() {
    if (serviceType != ServiceType::Cashier && serviceType != ServiceType::Cleaner) return false;
    // Only an entry that may be bought: the level reached and the service still locked.
    if (Choose() != Look::Buyable) {
        // A refused tap redraws the entry, because the level or flag may have changed since it was
        // last drawn.
        UpdateUI();
        return false;
    }
    auto& eco = EconomyData::Instance();
    const bool cashier = serviceType == ServiceType::Cashier;
    const int cost = cashier ? kCashierEnergy : kCleanerEnergy;
    if (eco.energy < cost) {
        Refuse(Messages::ToastLangEnergy());
        return false;
    }
    const char* placement = cashier ? "ServiceCashier" : "ServiceCleaner";
    if (UIManager* hud = UIManager::instance()) {
        // A false result leaves before the flag is touched, so the service stays locked when the
        // HUD does not take the energy.
        if (!hud->UpdateEnergy(cost, uicolors::Red, placement)) return false;
    } else {
        // Without a HUD the cost comes straight off the balance, which was checked above: 60
        // energy less 50 for the cleaner leaves 10.
        eco.energy -= cost;
    }
    (cashier ? eco.cashierIsLocked : eco.cleanerIsLocked) = false;
    EconomyData::Save();
    // Must follow the clearing of the flag, since Choose reads it to arrive at Owned.
    UpdateUI();
    if (cashier) {
        // The purchase is already saved here, so it stands even when the scene has no manager to
        // act on it.
        if (CashierManager* m = CashierManager::instance()) m->BringIn();
    } else if (CleanerManager* m = CleanerManager::Instance()) {
        m->StartStep();
    }
    GameFeedback::PlayClip(static_cast<int>(ClipType::OrderItemAndPizza));
    engine::Haptics::Play(engine::HapticKind::LightImpact);
    return true;
}

// The connection check keeps a second enable from adding another subscription, which would redraw
// the entry twice for each language change.
void ServicesBtn::OnEnable() {
    // The locked line follows a language picked while the list is shown.
    if (!language_.connected())
        language_ = VartekTranslator::OnLanguageUpdate().Subscribe([this](Language) { UpdateUI(); });
    UpdateUI();
}

void ServicesBtn::OnDisable() {
    language_.Disconnect();
}

void ServicesBtn::Start() {
    // The lambda takes a pointer to a member returning bool, which fits BuyItem; the click has no
    // use for the result. OnLockBtn returns void and is therefore wired by hand below.
    auto hook = [this](const engine::Ref<engine::GameObject>& g, bool (ServicesBtn::*f)()) {
        if (!g) return;
        if (auto* b = g->GetComponent<engine::Button>())
            buttons_ += b->onClick.Subscribe([this, f] { (this->*f)(); });
    };
    hook(BuyBtn, &ServicesBtn::BuyItem);
    if (LockedBtn)
        if (auto* b = LockedBtn->GetComponent<engine::Button>())
            buttons_ += b->onClick.Subscribe([this] { OnLockBtn(); });
    UpdateUI();
}

void ServicesBtn::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    int type = static_cast<int>(serviceType);
    // The range test comes before the cast, so a number outside 0 to 4 leaves serviceType at its
    // earlier value.
    if (engine::fields::Read(f, "serviceType", type) && type >= 0 && type <= 4)
        serviceType = static_cast<ServiceType>(type);
    if (engine::fields::Read(f, "BuyBtn", p)) ctx.LinkObject(BuyBtn, p);
    if (engine::fields::Read(f, "LockedBtn", p)) ctx.LinkObject(LockedBtn, p);
    if (engine::fields::Read(f, "Purchased", p)) ctx.LinkObject(Purchased, p);
    if (engine::fields::Read(f, "UnlocksAt", p)) ctx.Link(UnlocksAt, p);
    engine::fields::Read(f, "UnlockLevel", UnlockLevel);
}
