#pragma once
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Foundation/StorageLimit.h"

// What the player holds, as the portions' can-place checks see it. Nothing carried: PlacementType None.
struct CarriedSelection {
    ShelfTypes PlacementType = ShelfTypes::None; // storage kind the carried item belongs in
    bool carriesBox = false;                     // a side-order box with pieces left
    SideOrderTypes sideOrder = SideOrderTypes::None;
    ItemType sideOrderItemType = ItemType::Null; // the side order's catalogue item type
    StorageLimit piecesPerPack = StorageLimit::Four;
    bool carriesPizza = false; // the top pizza of a carried stack
    PizzaTypes pizza = PizzaTypes::None;
};
