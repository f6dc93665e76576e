#pragma once
#include "Engine/Core/Ref.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Storage/MovableFurniture.h"
#include <vector>

class ItemPlacement;

// Kitchen furniture the player can pick up and set down (the ovens).
class MovableStorage : public MovableFurniture {
public:
    FurnitureType Furniture = FurnitureType::None;
    ShelfTypes ShelfType = ShelfTypes::None;
    int FurnitureIndex = -1;
    // One portion per shelf level, in level order.
    std::vector<engine::Ref<ItemPlacement>> ItemRacks;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    FurnitureType Kind() const override { return Furniture; }

protected:
    // "Default" while the tutorial runs.
    const char* PlacedLayer() const override;
    bool isKitchen() const override { return true; }
    void OnPickedUp() override;
    void WirePortions() override;
    void DescribeForHover(HoverItem& item) const override;
};
