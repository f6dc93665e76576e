#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/ShelfTypes.h"

// Kitchen furniture the player can pick up and set down (the ovens).
class MovableStorage : public engine::Component {
public:
    FurnitureType Furniture = FurnitureType::None;
    ShelfTypes ShelfType = ShelfTypes::None;
    int FurnitureIndex = -1;
    engine::Vector3 placedRotationValues{0.f};

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
