#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/BulletMath.h"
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
    if (fields::Read(f, "direction", direction_)) direction_ = std::clamp(direction_, 0, 2);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    const int a = isCharacter() ? 1 : direction_;
    const float axisScale = s[a];
    const float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float r = std::max(std::abs(radius_) * radial, 1e-4f);
    const float cylinder = std::max(std::abs(height_) * axisScale - 2.f * r, 0.f);
    if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

} // namespace engine
