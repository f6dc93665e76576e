#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/PizzaTypes.h"

namespace engine {
class GameObject;
}
class BakingOven;
class ItemsContainer;
class PizzaShelf;
class PlayerIntents;
class PricingJob;

// The kitchen as a player works it: boxed pizzas from the ovens onto the heated racks, and a delivered
// piece of furniture carried in, unpacked and set down.
class KitchenJobs {
public:
    KitchenJobs(PlayerIntents& intents, PricingJob& pricing) : in_(intents), pricing_(pricing) {}

    // An oven with pizzas waiting while some rack level can take its kind; null otherwise.
    static BakingOven* OvenToEmpty(const PlayerIntents* in = nullptr);
    // A heated-rack level that takes one more pizza of `kind`, fullest first, skipping those `in` could
    // not reach lately; null when none.
    static PizzaShelf* LevelFor(PizzaTypes kind, const PlayerIntents* in = nullptr);
    // Pizzas waiting on the ovens.
    static int PizzasWaiting();
    static BakingOven* AnyOvenWithPizzas();
    // Takes a stack off `oven` and puts it on the racks.
    engine::Routine EmptyOven(BakingOven* oven);
    // Takes as many boxed pizzas off `oven` as the stack holds.
    engine::Routine TakeFromOven(BakingOven* oven);
    // The carried pizzas onto heated-rack levels of their kind.
    engine::Routine ShelveCarried();
    // Picks the furniture box up, opens it where the piece goes and sets the piece down.
    engine::Routine SetUpFurniture(ItemsContainer* box);
    engine::Routine PickUpBox(ItemsContainer* box);
    // To the first free spot where that kind of furniture goes, looking at its floor; the spot's index.
    engine::Routine WalkToFurnitureSpot(FurnitureType kind, size_t first = 0);

    int pizzasShelved() const { return shelved_; }
    int furnitureSet() const { return furniture_; }

private:
    size_t spot_ = 0;
    PlayerIntents& in_;
    PricingJob& pricing_;
    int shelved_ = 0;
    int furniture_ = 0;
};
