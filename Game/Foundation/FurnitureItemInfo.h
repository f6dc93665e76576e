#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/ItemType.h"

// What a furniture delivery box contains; the box's contents record finds it among its parents.
class FurnitureItemInfo : public engine::Component {
public:
    ItemType _cartItemType = ItemType::Furniture;
    FurnitureType _ContainedItem = FurnitureType::None;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
