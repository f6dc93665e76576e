#pragma once
#include "Engine/Core/Routine.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/SideOrderTypes.h"

class ItemsContainer;
class TrashBin;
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
    // A level that takes one more piece of `kind` (its own kind first, then an empty one), skipping
    // those `in` could not reach lately; null if none.
    static PizzaShelf* LevelFor(SideOrderTypes kind, const PlayerIntents* in = nullptr);
    // A delivered box of side orders with pieces left, skipping those `in` could not reach lately; null
    // when none lies in the shop.
    static ItemsContainer* SideOrderBox(const PlayerIntents* in = nullptr);
    // Running low, none on the way, a level to put it on and the cash to pay for a pack.
    static bool ShouldOrder(SideOrderTypes kind, const PlayerIntents* in = nullptr);
    static bool DeliveryPending();
    // The first stocked kind that should be ordered; None when none.
    static SideOrderTypes KindToOrder(const PlayerIntents* in = nullptr);
    // A delivered side-order box lies in the shop and a level takes its kind.
    static bool BoxToUnpack(const PlayerIntents* in = nullptr);
    // A delivered furniture box still to be set up, skipping those `in` could not reach lately; null
    // when none.
    static ItemsContainer* FurnitureBox(const PlayerIntents* in = nullptr);
    // The next piece the shop grows by when the cash allows (a fridge, then a dining set); None else.
    static FurnitureType FurnitureToBuy();

    // Buys a pack of `kind`, or one piece of `furniture`, on the shop computer.
    engine::Routine Order(SideOrderTypes kind, FurnitureType furniture = FurnitureType::None);
    // The delivered boxes carried to their levels and emptied there.
    engine::Routine Unpack();
    // The carried open box emptied onto levels of its kind, then (unless `bin` is false) binned.
    engine::Routine UnpackCarried(bool bin = true);
    // Walks to the shop computer and opens its store.
    engine::Routine OpenStore();
    // Carries what the hands hold (an empty box, a tray) to the trash bin and puts it in.
    engine::Routine BinCarried();
    static TrashBin* Bin();

    int ordered() const { return ordered_; }
    int binned() const { return binned_; }
    int unpacked() const { return unpacked_; }

    // Below this many on display a kind is ordered again.
    static constexpr int kLowStock = 3;
    // What the shop keeps in stock from the first licence on: fries on a heated rack, drinks in a fridge.
    static constexpr SideOrderTypes kStocked[] = {SideOrderTypes::Fries, SideOrderTypes::Cola,
                                                  SideOrderTypes::Water};

private:
    PlayerIntents& in_;
    KitchenJobs& kitchen_;
    PricingJob& pricing_;
    int ordered_ = 0, unpacked_ = 0, binned_ = 0;
};
