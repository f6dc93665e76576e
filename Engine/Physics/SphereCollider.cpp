/*
 * Stores the sphere's radius and marks the shape dirty when a setter call really changes it.
 */
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(SphereCollider);

void SphereCollider::setRadius(float r) {
    // NaN, infinite or unchanged values cause no shape rebuild.
    if (!std::isfinite(r) || r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

void SphereCollider::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    Collider::Deserialize(f, ctx);
    fields::Read(f, "radius", radius_);
}

} // namespace engine
