/*
 * Works the stations of the shop floor through routines of one shape: find the object, approach
 * it, interact with it, then give the game a moment to react. The shared intents object reports
 * only its last action, so success is read straight after the approach. A target can vanish while
 * a routine is suspended, so it is held in a Ref and tested again after the walk. Price setting is
 * handed to the pricing job and the binning of trays to the stock job, while the finders tell a
 * caller beforehand whether there is work.
 */
#include "Game/Player/Autoplay/ShopFrontJobs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/PricingJob.h"
#include "Game/Player/Autoplay/StockJobs.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Storage/PriceRules.h"
#include <algorithm>

namespace {

// Trays waiting on chairs; one a hired cleaner has taken is left to it.
std::vector<TrayGarbage*> Trays() {
    // The pointers are plain ones, good for immediate use; a caller that waits has to put its
    // choice in a Ref first.
    std::vector<TrayGarbage*> out;
    if (engine::Scene* s = engine::SceneManager::activeScene())
        for (auto* t : s->FindObjectsOfType<TrayGarbage>())
            if (!t->IsSpawned && t->chair() && !t->IsPickByCleaner && !t->IsPickByPlayer) out.push_back(t);
    return out;
}

} // namespace

ShopOpenClose* ShopFrontJobs::Sign() {
    engine::Scene* s = engine::SceneManager::activeScene();
    return s ? s->FindObjectOfType<ShopOpenClose>() : nullptr;
}

engine::Routine ShopFrontJobs::OpenShop() {
    ShopOpenClose* sign = Sign();
    // A shop that is already open is left alone, so the sign is not pressed a second time.
    if (!sign || EconomyData::Instance().isShopOpen) co_return;
    engine::Ref<engine::GameObject> keep(sign->gameObject());
    co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.4f);
    if (!keep || !in_.succeeded()) co_return;
    co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
    co_await engine::WaitForSeconds(0.4);
}

engine::Routine ShopFrontJobs::UseAnyPricePlate() {
    engine::Scene* s = engine::SceneManager::activeScene();
    if (!s) co_return;
    for (auto* portion : s->FindObjectsOfType<ItemPlacement>()) {
        if (!portion->pricePlateShown() || !portion->pricePlate()) continue;
        engine::Ref<engine::GameObject> plate(portion->pricePlate()->gameObject());
        co_await in_.Approach(plate.get(), PlayerIntents::CentreOf(plate.get()), 1.2f);
        // A plate that cannot be reached does not end the search; the next one on show is tried.
        if (!plate || !in_.succeeded()) continue;
        co_await in_.Interact(plate.get(), PlayerIntents::CentreOf(plate.get()));
        co_await engine::WaitForSeconds(0.4);
        // Stops at the first plate whose panel opened and leaves that panel open for the caller to
        // have answered.
        if (PricingJob::PanelOpen()) co_return;
    }
}

PricePlate* ShopFrontJobs::PlateBelowMarket() const {
    engine::Scene* s = engine::SceneManager::activeScene();
    if (!s) return nullptr;
    const int today = EconomyData::Instance().CurrentDay;
    for (auto* portion : s->FindObjectsOfType<ItemPlacement>()) {
        if (!portion->pricePlateShown()) continue;
        PricePlate* plate = portion->pricePlate();
        if (!plate || plate->itemType == ItemType::Null) continue;
        // The market price is rounded before the comparison, so a fraction of a cent does not make
        // a plate look too cheap: 2.50 is not below a market price of 2.504.
        if (plate->storedPrice().value >= PriceRules::RoundToCents(plate->itemMarketPrice).value) continue;
        // Compares what the plates show, not the plates themselves. After a try at one plate, a
        // second plate showing the same kind is passed over for the rest of that day.
        const bool triedToday = std::any_of(tried_.begin(), tried_.end(), [&](const auto& t) {
            return t.second == today && t.first &&
                   t.first->Shows(plate->itemType, plate->selectedPizzaType, plate->selectedSideOrderType);
        });
        if (!triedToday) return plate;
    }
    return nullptr;
}

engine::Routine ShopFrontJobs::PriceAtMarket(PricePlate* target) {
    engine::Ref<PricePlate> plate(target);
    if (!plate) co_return;
    // Noted before the walk, so a failed approach also uses up the day's try. Otherwise the search
    // could offer the same plate again and again.
    tried_.emplace_back(plate, EconomyData::Instance().CurrentDay);
    engine::Ref<engine::GameObject> keep(plate->gameObject());
    co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.2f);
    if (!keep || !in_.succeeded()) co_return;
    co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
    // The panel gets up to 0.8 s to open; if it does not, no price is set and the routine simply
    // ends.
    co_await pricing_.Settle(0.8f);
}

engine::Routine ShopFrontJobs::UpgradeFirstOven() {
    EnvInitializer* env = EnvInitializer::Instance();
    if (!env || env->Ovens.empty() || !env->Ovens[0]) co_return;
    engine::Ref<engine::GameObject> oven(env->Ovens[0]->gameObject());
    co_await in_.Approach(oven.get(), PlayerIntents::CentreOf(oven.get()), 1.5f);
    if (!oven || !in_.succeeded()) co_return;
    co_await in_.Interact(oven.get(), PlayerIntents::CentreOf(oven.get()));
    co_await engine::WaitForSeconds(0.5);
    in_.Press("OvenUpgradePanel/Panel/Card/UpgradeButton");
    co_await engine::WaitForSeconds(0.5);
    // Pressed whatever came of the upgrade press, whose result is not looked at.
    in_.Press("OvenUpgradePanel/Panel/Card/CloseButton");
    co_await engine::WaitForSeconds(0.3);
}

// Given the intents, trays that recently could not be reached do not count as waiting; without
// them every tray found counts.
bool ShopFrontJobs::TraysWaiting(const PlayerIntents* in) {
    const auto trays = Trays();
    return std::any_of(trays.begin(), trays.end(),
                       [&](TrayGarbage* t) { return !(in && in->Unreachable(t->gameObject())); });
}

engine::Routine ShopFrontJobs::ClearTrays() {
    // Handles at most eight trays in one call, so the routine ends even if new trays keep turning
    // up.
    for (int guard = 0; guard < 8; ++guard) {
        // Gathered anew each round, because trays can come, go or be taken by a cleaner during the
        // walks.
        auto trays = Trays();
        // The same filter as in TraysWaiting, so a tray ruled out there is not walked to here.
        std::erase_if(trays, [&](TrayGarbage* t) { return in_.Unreachable(t->gameObject()); });
        PlayerHands* hands = PlayerHands::instance();
        if (trays.empty() || !hands || hands->isCarryingItem) co_return;
        engine::Ref<engine::GameObject> tray(trays.front()->gameObject());
        co_await in_.Approach(tray.get(), PlayerIntents::CentreOf(tray.get()), 1.1f);
        if (!tray || !in_.succeeded()) co_return;
        co_await in_.Interact(tray.get(), PlayerIntents::CentreOf(tray.get()));
        co_await engine::WaitForSeconds(0.5);
        hands = PlayerHands::instance();
        // The trip to the bin makes sense only if the press really put a tray in the hands.
        if (!hands || !hands->isCarryingItem_GarbageTray) co_return;
        co_await stock_.BinCarried();
        hands = PlayerHands::instance();
        // Counts a tray only once the hands have let go of it, not when it is picked up.
        if (hands && !hands->isCarryingItem_GarbageTray) ++trays_;
    }
}

TipSystemManager* ShopFrontJobs::TipsWaiting(const PlayerIntents* in) {
    PizzaShopManager* shop = PizzaShopManager::Instance();
    if (!shop) return nullptr;
    for (auto& table : shop->DiningTables) {
        TipSystemManager* pile = table ? table->tipSystemManager.get() : nullptr;
        // A pile needs both notes and an active tap volume, since that volume is what the
        // crosshair has to hit. The first such pile in table order is taken.
        if (pile && pile->NumberOfCash() > 0 && pile->tapVolume && pile->tapVolume->activeInHierarchy() &&
            !(in && in->Unreachable(pile->tapVolume.get())))
            return pile;
    }
    return nullptr;
}

engine::Routine ShopFrontJobs::CollectTips(TipSystemManager* target) {
    engine::Ref<TipSystemManager> pile(target);
    PlayerHands* hands = PlayerHands::instance();
    if (!pile || !pile->tapVolume || !hands || hands->isCarryingItem) co_return;
    // Approaches the very object TipsWaiting asks about, so a failed approach makes that search
    // skip this pile for a while.
    engine::Ref<engine::GameObject> tap(pile->tapVolume);
    co_await in_.Approach(tap.get(), PlayerIntents::CentreOf(tap.get()), 1.1f);
    if (!tap || !in_.succeeded()) co_return;
    co_await in_.Interact(tap.get(), PlayerIntents::CentreOf(tap.get()));
    // Counts interactions that reached their goal, one per pile, not the number of notes.
    if (in_.succeeded()) ++tips_;
    co_await engine::WaitForSeconds(0.5);
}
