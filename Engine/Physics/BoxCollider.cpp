/*
 * Holds a box collider's size and accepts only finite values for it, from code or from JSON.
 */
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(BoxCollider);

void BoxCollider::setSize(const Vector3& s) {
    // An unchanged size returns early, so the shape is not marked dirty for nothing.
    if (!math::IsFinite(s) || s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

void BoxCollider::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    Collider::Deserialize(f, ctx);
    // Read into a copy, so a value that is not finite leaves size_ as it was.
    Vector3 s = size_;
    if (fields::Read(f, "size", s) && math::IsFinite(s)) size_ = s;
}

} // namespace engine
