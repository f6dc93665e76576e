#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/StorageLimit.h"
#include <vector>

// Layout of the pieces inside a box for one pack size: the group's children are the points, in
// filling order.
class TransformGroup : public engine::Component {
public:
    StorageLimit PType = StorageLimit::Four;

    std::vector<engine::Transform*> points() const;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
