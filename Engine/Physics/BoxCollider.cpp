#include "Engine/Physics/BoxCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/BulletMath.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(BoxCollider);

void BoxCollider::setSize(const Vector3& s) {
    if (!math::IsFinite(s) || s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

void BoxCollider::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    Collider::Deserialize(f, ctx);
    Vector3 s = size_;
    if (fields::Read(f, "size", s) && math::IsFinite(s)) size_ = s;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 half = glm::abs(size_ * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(glm::max(half, Vector3(1e-4f))));
    // Thin boxes (floors, walls) need a margin smaller than their half thickness.
    const float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 1e-4f)));
    return shape;
}

} // namespace engine
