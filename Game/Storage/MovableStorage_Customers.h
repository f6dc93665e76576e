#pragma once
#include "Engine/Core/Ref.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Storage/MovableFurniture.h"
#include <vector>

class ItemPlacement;
class Storage_Shelfs;

// Customer-side furniture the player can pick up and set down (fridges, heated racks, dining sets).
class MovableStorage_Customers : public MovableFurniture {
public:
    FurnitureType Furniture = FurnitureType::None;
    // One portion per shelf level, in level order (Top, Middle, Bottom, Feet).
    std::vector<engine::Ref<ItemPlacement>> PizzaRacks;

    int FurnitureIndex() const { return furnitureIndex_; }
    // Keeps the shelves' index in step.
    void SetFurnitureIndex(int index);
    Storage_Shelfs* shelfs() const;
    ItemPlacement* Portion(int index) const;

    // Sets the furniture index, then rebuilds the rack's pizzas and side orders from its saved entry.
    void InstantiateRackItems(int index);

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    FurnitureType Kind() const override { return Furniture; }

protected:
    const char* PlacedLayer() const override { return "MovableStorage_Customers"; }
    void WirePortions() override;
    void DescribeForHover(HoverItem& item) const override;

private:
    int furnitureIndex_ = -1;
    engine::Ref<Storage_Shelfs> storage_;
};
