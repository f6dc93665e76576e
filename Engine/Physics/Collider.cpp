#include "Engine/Physics/Collider.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/ColliderParts.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

namespace engine {

namespace detail {
bool WorldExists();
}

Collider::Collider() : bt_(std::make_unique<WorldParts>()) {}

Collider::~Collider() {
    if (registered_ && detail::WorldExists()) PhysicsWorld::Get().Remove(this);
}

void Collider::setIsTrigger(bool v) {
    if (isTrigger_ == v) return;
    isTrigger_ = v;
    MarkShapeDirty();
}

void Collider::setCenter(const Vector3& c) {
    if (!math::IsFinite(c) || c == center_) return;
    center_ = c;
    MarkShapeDirty();
}

void Collider::MarkMoving() {
    if (moving_) return;
    moving_ = true;
    if (registered_) PhysicsWorld::Get().MarkMoving(this);
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (registered_) PhysicsWorld::Get().MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    return registered_ ? attached_ : nullptr;
}

Bounds Collider::bounds() const {
    if (!bt_->shape || !registered_) return {};
    const Vector3 offset = syncedRot_ * (center_ * syncedScale_);
    btVector3 mn, mx;
    bt_->shape->getAabb(bullet::Pose(syncedPos_ + offset, syncedRot_), mn, mx);
    // Bullet pads bounds by the collision margin; report the shape itself.
    const float margin = bt_->shape->getMargin();
    Bounds b{bullet::FromBt(mn), bullet::FromBt(mx)};
    if (bt_->shape->getShapeType() == BOX_SHAPE_PROXYTYPE ||
        bt_->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        b.min += Vector3(margin);
        b.max -= Vector3(margin);
    }
    return b;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
    if (registered_) PhysicsWorld::Get().Remove(this);
}

void Collider::Deserialize(const nlohmann::json& f, LoadContext&) {
    fields::Read(f, "isTrigger", isTrigger_);
    Vector3 c = center_;
    if (fields::Read(f, "center", c) && math::IsFinite(c)) center_ = c;
    shapeDirty_ = true;
}

} // namespace engine
