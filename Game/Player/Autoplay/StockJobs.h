#pragma once
#include "Engine/Core/Routine.h"
#include "Game/Foundation/SideOrderTypes.h"

class ItemsContainer;
class KitchenJobs;
class PizzaShelf;
class PlayerIntents;
class PricingJob;

// Side-order stock as a player keeps it: when the shop runs low on a kind it orders a pack on the shop
// computer, waits for the delivery, carries the box to a level of the kind and unpacks it there.
class StockJobs {
public:
    StockJobs(PlayerIntents& intents, KitchenJobs& kitchen, PricingJob& pricing)
        : in_(intents), kitchen_(kitchen), pricing_(pricing) {}

    // Pieces of `kind` on display, over every rack and fridge level.
    static int OnDisplay(SideOrderTypes kind);
    // A level that takes one more piece of `kind` (its own kind first, then an empty one); null if none.
    static PizzaShelf* LevelFor(SideOrderTypes kind);
    // A delivered box of side orders with pieces left; null when none lies in the shop.
    static ItemsContainer* SideOrderBox();
    // Running low, none on the way, a level to put it on and the cash to pay for a pack.
    static bool ShouldOrder(SideOrderTypes kind);
    static bool DeliveryPending();

    engine::Routine Order(SideOrderTypes kind, int packs = 1);
    // The delivered boxes carried to their levels and emptied there.
    engine::Routine Unpack();
    // The carried open box emptied onto levels of its kind.
    engine::Routine UnpackCarried();

    int ordered() const { return ordered_; }
    int unpacked() const { return unpacked_; }

    // Below this many on display a kind is ordered again.
    static constexpr int kLowStock = 3;

private:
    engine::Routine DisposeCarriedBox();
    PlayerIntents& in_;
    KitchenJobs& kitchen_;
    PricingJob& pricing_;
    int ordered_ = 0, unpacked_ = 0;
};
