/*
 * Takes a snapshot of the shop as plain flags, so that objectives can be chosen and polled without
 * touching the managers. Gather asks the scene's managers and the records on each call and keeps
 * nothing in between, so a caller who needs fresh values calls it again. A scene manager that is
 * absent leaves its flags false.
 */
#include "Game/Guidance/IndicationFacts.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/HUD/LightingManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include <algorithm>

namespace {

// False without a shop or without a single table, so a shop with no tables is not told to clear
// dishes. One table with a seat available settles it.
bool NoSeatAvailable(const PizzaShopManager* shop) {
    if (!shop) return false;
    bool anyTable = false;
    for (const auto& t : shop->DiningTables) {
        if (!t) continue;
        anyTable = true;
        if (t->SittingsAvailableTrash()) return false;
    }
    return anyTable;
}

// Null entries in the queue do not count: a queue of three null references gives false.
bool CustomersAtCounter(const PizzaShopManager* shop) {
    const CounterQueue* q =
        shop && shop->CounterQueue ? shop->CounterQueue->GetComponent<CounterQueue>() : nullptr;
    return q &&
           std::any_of(q->CustomersQueue.begin(), q->CustomersQueue.end(), [](const auto& c) { return c; });
}

// True when at least one reference in the list is set; an empty list gives false.
template <class List> bool AnyAlive(const List& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& c) { return c; });
}

} // namespace

IndicationFacts IndicationFacts::Gather() {
    IndicationFacts f;
    const LightingManager* day = LightingManager::instance();
    f.dayCompleted = day && day->isDayCompleted;
    if (const CustomersManager* cm = CustomersManager::Instance()) {
        f.wanderingCustomers = AnyAlive(cm->WonderingCustomers);
        f.customersInShop = AnyAlive(cm->CurrentCustomers);
    }
    const PizzaShopManager* shop = PizzaShopManager::Instance();
    f.noSeatAvailable = NoSeatAvailable(shop);
    f.customersAtCounter = CustomersAtCounter(shop);
    if (const PlayerHands* hands = PlayerHands::instance()) {
        f.carryingAnything = hands->isCarryingItem;
        f.carryingPizzaContainer = hands->isCarryingItem_PizzaContainer;
        f.carryingBox = hands->isCarryingItem_Container;
    }
    f.drinkInFridge = RefrigeratorsData::Instance().AnyDrinkAvailable();
    f.pizzaOnRack = HeatedRacksData::Instance().AnyPizzaAvailable();
    f.shopOpen = EconomyData::Instance().isShopOpen;
    f.pizzaOnOven = BakingOvensData::Instance().IsPizzaAvaialbleOnOven();
    f.pizzasOnFloor = BakedPizzaData::Instance().PizzasOnGround();
    const DeliverableData& deliveries = DeliverableData::Instance();
    f.sideOrderBoxes = deliveries.SideOrderBoxesAvailable();
    // True for a delivery of whatever kind. IndicationRules tells this flag and the next one
    // apart, and shows nothing when it gets that far with this one alone set.
    f.deliveryQueued = !deliveries.DeliverableItems.empty();
    f.sideOrderBeingDelivered = deliveries.SideOrderBeingDelivered();
    return f;
}
