/*
 * Captures a pizza's type and pose from a transform and moves them to and from JSON, with the pose
 * as a nested object.
 */
#include "Game/DataSaving/DroppedPizza.h"
#include "Engine/Core/Transform.h"

namespace rj = DataManagementX::RecordJson;

DroppedPizza::DroppedPizza(PizzaTypes type, const engine::Transform& transform) : Type(type) {
    TransformValue.pos = transform.position();
    TransformValue.rot = transform.rotation();
}

void DroppedPizza::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "Type", Type);
    rj::Read(j, "isPlaced", isPlaced);
    // The nested reader is called only on an object; otherwise the pose keeps its current value.
    if (auto* v = rj::Find(j, "TransformValue"); v && v->is_object()) TransformValue.ReadJson(*v);
}

nlohmann::ordered_json DroppedPizza::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["Type"] = rj::Enum(Type);
    o["isPlaced"] = isPlaced;
    o["TransformValue"] = TransformValue.ToJson();
    return o;
}
