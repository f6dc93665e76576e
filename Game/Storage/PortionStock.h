#pragma once
#include "Engine/Core/Template.h"

class ItemPlacement;
struct StorageRacks;

// Rebuilds the pieces lying in one portion from its saved count.
class PortionStock {
public:
    // Clears the portion, then creates `count` pieces of `piece` at the first points of the group of
    // `packSize`, as children of the portion on layer "Default". Pizzas are made kinematic with their
    // collider off. Returns how many were created: never more than the group has points.
    static int Fill(ItemPlacement& placement, StorageRacks& portion, const engine::TemplatePtr& piece,
                    int packSize, int count, bool pizza);
    // A saved count above the points of the group of `packSize` is lowered to that many (logged); true
    // when it was. A portion without such a group keeps its count.
    static bool ClampToPoints(ItemPlacement& placement, int packSize, int& count);
};
