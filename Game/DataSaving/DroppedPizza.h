#pragma once
#include "Game/DataSaving/CacheTransformValues.h"
#include "Game/Foundation/PizzaTypes.h"

namespace engine {
class Transform;
}

// A boxed pizza lying loose in the shop.
struct DroppedPizza {
    PizzaTypes Type = PizzaTypes::None;
    bool isPlaced = false;
    CacheTransformValues TransformValue;

    DroppedPizza() = default;
    // Not placed, at the transform's world pose.
    DroppedPizza(PizzaTypes type, const engine::Transform& transform);

    void ReadJson(const nlohmann::json& j);
    nlohmann::ordered_json ToJson() const;
};
