#include "Engine/Physics/SphereCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/BulletMath.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(SphereCollider);

void SphereCollider::setRadius(float r) {
    if (!std::isfinite(r) || r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

void SphereCollider::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    Collider::Deserialize(f, ctx);
    fields::Read(f, "radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    const float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

} // namespace engine
