#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/FurnitureType.h"

class Storage_Shelfs;

// Customer-side furniture the player can pick up and set down (fridges, heated racks, dining sets).
class MovableStorage_Customers : public engine::Component {
public:
    FurnitureType Furniture = FurnitureType::None;
    engine::Vector3 placedRotationValues{0.f};

    int FurnitureIndex() const { return furnitureIndex_; }
    // Keeps the shelves' index in step.
    void SetFurnitureIndex(int index);
    Storage_Shelfs* shelfs() const;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    int furnitureIndex_ = -1;
    engine::Ref<Storage_Shelfs> storage_;
};
