/*
 * Turns a snapshot of facts into one objective or none. Choose tests the situations in order of
 * urgency and returns at the first that fits; Select then drops a pick whose own done test already
 * holds. The done tests capture nothing, which lets Pick store them as plain function pointers,
 * and they judge only the facts handed to them.
 */
#include "Game/Guidance/IndicationRules.h"

namespace IndicationRules {

namespace {

using T = IndicationType;
using F = IndicationFacts;

std::optional<Pick> Choose(const F& f) {
    if (f.dayCompleted) {
        if (f.wanderingCustomers)
            return Pick{T::RemoveDishesForCustomers, [](const F& s) { return !s.wanderingCustomers; }, true};
        if (f.customersInShop)
            return Pick{T::ServeRemainingCustomers, [](const F& s) { return !s.customersInShop; }, true};
        return Pick{T::EndTheDay, [](const F& s) { return !s.dayCompleted; }, true};
    }
    if (f.noSeatAvailable)
        return Pick{T::RemoveDishesForCustomers, [](const F& s) { return !s.noSeatAvailable; }};
    if (f.customersAtCounter && !f.carryingPizzaContainer)
        return Pick{T::ClearCustomersFromCounter, [](const F& s) { return !s.customersAtCounter; }};
    // Stock to sell ends the search either way: with the shop open nothing is shown, so pizzas on
    // the floor, for example, are not mentioned then.
    if (f.drinkInFridge || f.pizzaOnRack) {
        if (f.shopOpen) return std::nullopt;
        return Pick{T::ShopIsClosed, [](const F& s) { return s.shopOpen; }};
    }
    // Reached only while pizzaOnRack is false, so the done test starts out unmet and turns true
    // once a rack holds a pizza.
    if (f.carryingPizzaContainer) return Pick{T::PlacePizzas, [](const F& s) { return s.pizzaOnRack; }};
    if (f.pizzaOnOven)
        return Pick{T::PickPizzaFromShelf, [](const F& s) { return s.carryingPizzaContainer; }};
    if (f.pizzasOnFloor)
        return Pick{T::PickupDroppedPizzasFromFloor, [](const F& s) { return s.carryingPizzaContainer; }};
    if (f.sideOrderBoxes && !f.carryingBox)
        return Pick{T::SideOrderBoxesAvailable, [](const F& s) { return s.carryingAnything; }};
    if (f.deliveryQueued) {
        if (f.sideOrderBeingDelivered)
            return Pick{T::SideOrderBeingDelivered, [](const F& s) { return !s.sideOrderBeingDelivered; }};
        return std::nullopt;
    }
    // With boxes in the shop, one being carried and nothing queued, the search ends here;
    // sideOrderBoxes already meets the done test, so Select returns none.
    return Pick{T::SideOrderAreRequired,
                [](const F& s) { return s.sideOrderBoxes || s.sideOrderBeingDelivered || s.pizzaOnRack; }};
}

} // namespace

std::optional<Pick> Select(const IndicationFacts& facts) {
    std::optional<Pick> pick = Choose(facts);
    // An objective that is met already (boxes in the shop while one is carried) is not shown.
    if (pick && pick->done(facts)) return std::nullopt;
    return pick;
}

} // namespace IndicationRules
