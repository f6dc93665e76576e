#include "Engine/Physics/Collider.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/ColliderParts.h"
#include "Engine/Physics/CollisionShapes.h"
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
    if (!registered_) return {};
    // Read from the transform, not from the world: a body's shapes are posed through the body, and
    // anything moved or spawned since the last sync would read stale.
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    std::unique_ptr<btCollisionShape> fresh;
    const btCollisionShape* shape = bt_->shape.get();
    if (!shape || shapeDirty_ || scale != syncedScale_) {
        fresh = CollisionShapes::Create(*this, scale);
        shape = fresh.get();
    }
    if (!shape) return {};
    const Quaternion rot = t->rotation();
    btVector3 mn, mx;
    shape->getAabb(bullet::Pose(t->position() + rot * (center_ * scale), rot), mn, mx);
    // Bullet pads a triangle mesh's bounds by the collision margin; a box keeps its margin inside its
    // extents. Report the shape itself.
    Bounds b{bullet::FromBt(mn), bullet::FromBt(mx)};
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        b.min += Vector3(shape->getMargin());
        b.max -= Vector3(shape->getMargin());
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
