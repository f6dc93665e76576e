/*
 * Guards and stores the capsule's dimensions. Setters drop non-finite or unchanged values, so only
 * a real change marks the shape for rebuilding; Deserialize writes the fields directly, relying on
 * the base call to mark it.
 */
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(CapsuleCollider);

void CapsuleCollider::setRadius(float r) {
    if (!std::isfinite(r) || r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

void CapsuleCollider::setHeight(float h) {
    if (!std::isfinite(h) || h == height_) return;
    height_ = h;
    MarkShapeDirty();
}

void CapsuleCollider::setDirection(int d) {
    d = std::clamp(d, 0, 2);
    if (d == direction_) return;
    direction_ = d;
    MarkShapeDirty();
}

void CapsuleCollider::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    Collider::Deserialize(f, ctx);
    fields::Read(f, "radius", radius_);
    fields::Read(f, "height", height_);
    // The shape builder indexes the scale vector with this, so it must stay within 0 to 2.
    if (fields::Read(f, "direction", direction_)) direction_ = std::clamp(direction_, 0, 2);
}

} // namespace engine
