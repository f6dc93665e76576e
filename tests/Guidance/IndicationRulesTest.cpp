/*
 * Checks how an objective is chosen from a set of yes/no facts and when it counts as done, without
 * a running game. Both tests walk a table, build the facts with With and pass them to
 * IndicationRules::Select. The first compares the chosen type; the second keeps the pick and asks
 * its done check about the facts before and after one change.
 */
#include "Game/Guidance/IndicationRules.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

using T = IndicationType;
using Facts = IndicationFacts;

// Takes pointers to the bool members, so a row names just the facts it turns on; the rest keep
// their defaults, which the tables read as false.
Facts With(std::initializer_list<bool Facts::*> set) {
    Facts f;
    for (bool Facts::*m : set)
        f.*m = true;
    return f;
}

} // namespace

TEST(IndicationRules, TheFirstRuleThatAppliesPicksTheObjective) {
    struct Case {
        const char* name;
        Facts facts;
        std::optional<T> expected;
    };
    // Many rows set facts that belong to more than one objective, so the expected value fixes
    // which rule wins. The shop counts as closed unless shopOpen is listed, yet an oven with
    // pizzas and no rack or drinks still expects PickPizzaFromShelf, not ShopIsClosed.
    const Case cases[] = {
        {"day over, wanderers",
         With({&Facts::dayCompleted, &Facts::wanderingCustomers, &Facts::customersInShop}),
         T::RemoveDishesForCustomers},
        {"day over, customers",
         With({&Facts::dayCompleted, &Facts::customersInShop, &Facts::noSeatAvailable}),
         T::ServeRemainingCustomers},
        {"day over, shop empty", With({&Facts::dayCompleted, &Facts::sideOrderBoxes}), T::EndTheDay},
        {"no seat", With({&Facts::noSeatAvailable, &Facts::customersAtCounter}), T::RemoveDishesForCustomers},
        {"line at the counter", With({&Facts::customersAtCounter, &Facts::pizzaOnRack}),
         T::ClearCustomersFromCounter},
        {"line, carrying pizzas", With({&Facts::customersAtCounter, &Facts::carryingPizzaContainer}),
         T::PlacePizzas},
        {"closed with stock", With({&Facts::pizzaOnRack, &Facts::pizzaOnOven}), T::ShopIsClosed},
        {"closed with drinks", With({&Facts::drinkInFridge}), T::ShopIsClosed},
        {"open with stock: nothing",
         With({&Facts::shopOpen, &Facts::drinkInFridge, &Facts::pizzaOnOven, &Facts::sideOrderBoxes}),
         std::nullopt},
        {"carrying pizzas", With({&Facts::carryingPizzaContainer, &Facts::pizzaOnOven}), T::PlacePizzas},
        {"pizzas on the oven", With({&Facts::pizzaOnOven, &Facts::pizzasOnFloor}), T::PickPizzaFromShelf},
        {"pizzas on the floor", With({&Facts::pizzasOnFloor, &Facts::sideOrderBoxes}),
         T::PickupDroppedPizzasFromFloor},
        {"boxes delivered", With({&Facts::sideOrderBoxes, &Facts::deliveryQueued}),
         T::SideOrderBoxesAvailable},
        {"side order on its way", With({&Facts::deliveryQueued, &Facts::sideOrderBeingDelivered}),
         T::SideOrderBeingDelivered},
        {"only furniture on its way", With({&Facts::deliveryQueued}), std::nullopt},
        {"nothing at all", Facts{}, T::SideOrderAreRequired},
        // Boxes in the shop while one is carried: ordering more would be met already.
        {"carrying a box, more boxes", With({&Facts::sideOrderBoxes, &Facts::carryingBox}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pick = IndicationRules::Select(c.facts);
        // This has to stop the test on a mismatch, as expected is dereferenced below whenever
        // there is a pick. Two empty values are a pass.
        ASSERT_EQ(pick.has_value(), c.expected.has_value());
        if (pick) {
            EXPECT_EQ(ToString(pick->type), ToString(*c.expected));
        }
    }
}

TEST(IndicationRules, EachObjectiveIsDoneWhenItsActionHappened) {
    struct Case {
        const char* name;
        Facts before;
        bool Facts::*action; // the fact the player's action changes
        bool to;
    };
    // Each before must lead Select to the objective that the action completes, or done is asked of
    // the wrong rule.
    const Case cases[] = {
        {"sign turned", With({&Facts::pizzaOnRack}), &Facts::shopOpen, true},
        {"pizzas put on the rack", With({&Facts::carryingPizzaContainer}), &Facts::pizzaOnRack, true},
        {"pizzas picked up", With({&Facts::pizzaOnOven}), &Facts::carryingPizzaContainer, true},
        {"box picked up", With({&Facts::sideOrderBoxes}), &Facts::carryingAnything, true},
        {"order placed", Facts{}, &Facts::sideOrderBeingDelivered, true},
        {"counter cleared", With({&Facts::customersAtCounter}), &Facts::customersAtCounter, false},
        {"tray cleared", With({&Facts::noSeatAvailable}), &Facts::noSeatAvailable, false},
        {"day ended", With({&Facts::dayCompleted}), &Facts::dayCompleted, false},
        {"last customer left", With({&Facts::dayCompleted, &Facts::customersInShop}), &Facts::customersInShop,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pick = IndicationRules::Select(c.before);
        ASSERT_TRUE(pick);
        // Without this check a done that is true from the start would pass the row.
        EXPECT_FALSE(pick->done(c.before));
        // Only one fact changes and the others stay, so that fact alone must complete the
        // objective. Pizzas may still be on the oven once the player carries some.
        Facts after = c.before;
        after.*c.action = c.to;
        EXPECT_TRUE(pick->done(after));
        // Compared with before, not after: ending the day clears dayCompleted, but the objective
        // was still picked in that phase. The last two rows expect true, the others false.
        EXPECT_EQ(pick->afterDayEnd, c.before.dayCompleted);
    }
}
