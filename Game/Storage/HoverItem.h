#pragma once
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include <string>

// What an aimed item tells the hover panel: its picture, kinds, amount (negative: none to show) and
// the storage kind it belongs in.
struct HoverItem {
    std::string sprite;
    ItemType itemType = ItemType::Null;
    SideOrderTypes sideOrder = SideOrderTypes::None;
    FurnitureType furniture = FurnitureType::None;
    PizzaTypes pizza = PizzaTypes::None;
    int amount = -1;
    ShelfTypes shelf = ShelfTypes::None;
};
