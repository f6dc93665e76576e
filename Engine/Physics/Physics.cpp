/*
 * Answers ray, sweep and overlap questions against the Bullet world and turns the raw results into
 * engine hits and colliders. A query first rejects unusable input, then brings the world up to
 * date through Prepare, runs a Bullet test whose callback carries the layer and trigger filter,
 * and maps what was struck back to a Collider with PhysicsWorld::ColliderOf. Bullet gives a hit as
 * a fraction of the path, so a distance is that fraction times the clamped length. The gravity and
 * sync calls at the end forward to PhysicsWorld.
 */
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/QueryFilter.h"
#include "Engine/Physics/Rigidbody.h"
#include <algorithm>
#include <cmath>

namespace engine {

using namespace bullet;

// The accessors below go through this one on each call and return null when it does, so a hit
// without a collider can be asked for its body, transform or object.
Collider* RaycastHit::collider() const {
    return colliderRef.get();
}
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

namespace {
// With autoSyncTransforms on, moved transforms are pushed into Bullet before the query. With it
// off, only pending rebuilds are done, so an object moved since the last sync is still found at
// its old pose.
btCollisionWorld* Prepare() {
    auto& w = PhysicsWorld::Get();
    if (w.autoSyncTransforms)
        w.SyncTransforms();
    else
        w.Flush();
    return w.world();
}

// maxDistance goes in and out: infinity passes the check and comes back as kMaxDistance, while
// NaN, zero and negatives are refused. The direction may have any usable length: (0, 0, 5) gives
// unit (0, 0, 1), and maxDistance stays in world units.
bool ValidRay(const Vector3& origin, const Vector3& dir, float& maxDistance, Vector3& unit) {
    if (!math::IsFinite(origin) || !math::IsFinite(dir) || std::isnan(maxDistance) || maxDistance <= 0.f)
        return false;
    const float len = glm::length(dir);
    // A direction this short has no reliable heading, and the division below would blow up.
    if (len < 1e-8f) return false;
    unit = dir / len;
    maxDistance = std::min(maxDistance, Physics::kMaxDistance);
    return true;
}

// For a compound body Bullet puts the child's number in m_triangleIndex. For a mesh it is a
// triangle number, which ColliderOf ignores on standalone colliders; -1 means no shape info came
// with the hit.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    int child = -1;
    ClosestRay(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet reports a hit here only when it is no farther than the closest so far, so the
        // last child stored belongs to the object the base class keeps.
        child = ChildIndex(r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct AllRay : btCollisionWorld::AllHitsRayResultCallback {
    QueryFilter filter;
    // Runs parallel to m_collisionObjects: both grow by one entry per reported hit, so index i
    // means the same hit in each.
    std::vector<int> children;
    AllRay(const btVector3& a, const btVector3& b) : AllHitsRayResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        children.push_back(ChildIndex(r.m_localShapeInfo));
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    int child = -1;
    ClosestSweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        child = ChildIndex(r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Negative distance is penetration. A gap, or surfaces that just touch at 0, does not
        // count as overlap.
        if (cp.getDistance() >= 0.f) return 0;
        // Bullet may hand over the probe as either of the two objects, so the other one, and the
        // child index that goes with it, are picked by comparing with self.
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObject* other = firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(other, firstIsSelf ? i1 : i0);
        // One collider can give several contact points, so it is added only the first time.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

bool Sweep(const btConvexShape& shape, const Quaternion& rot, const Vector3& origin, const Vector3& direction,
           float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit) {
    Vector3 unit;
    if (!ValidRay(origin, direction, maxDistance, unit)) return false;
    btCollisionWorld* w = Prepare();
    const btTransform from = Pose(origin, rot), to = Pose(origin + unit * maxDistance, rot);
    ClosestSweep cb(from.getOrigin(), to.getOrigin());
    cb.filter.layerMask = static_cast<uint32_t>(layerMask);
    cb.filter.hitTriggers = hitTriggers;
    w->convexSweepTest(&shape, from, to, cb, 0.f);
    if (!cb.hasHit()) return false;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = FromBt(cb.m_hitPointWorld);
    const Vector3 n = FromBt(cb.m_hitNormalWorld);
    // A zero normal cannot be normalized, so the reverse of the motion stands in for it.
    hit.normal = glm::length(n) > 0.f ? glm::normalize(n) : -unit;
    hit.colliderRef = PhysicsWorld::ColliderOf(cb.m_hitCollisionObject, cb.child);
    // A body without parts has no collider to report. The other fields of hit are already written
    // by then, so callers must go by the return value.
    return hit.collider() != nullptr;
}

// The probe is a local object that is not added to the world, so it and the shape need to live
// only until contactTest returns.
std::vector<Collider*> Overlap(btCollisionShape& shape, const Vector3& center, const Quaternion& rot,
                               int layerMask, bool hitTriggers) {
    if (!math::IsFinite(center) || !math::IsFinite(rot)) return {};
    btCollisionWorld* w = Prepare();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Pose(center, glm::normalize(rot)));
    Overlaps cb;
    cb.self = &probe;
    cb.filter.layerMask = static_cast<uint32_t>(layerMask);
    cb.filter.hitTriggers = hitTriggers;
    w->contactTest(&probe, cb);
    return cb.found;
}
} // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool hitTriggers) {
    Vector3 unit;
    if (!ValidRay(origin, direction, maxDistance, unit)) return false;
    btCollisionWorld* w = Prepare();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    ClosestRay cb(from, to);
    cb.filter.layerMask = static_cast<uint32_t>(layerMask);
    cb.filter.hitTriggers = hitTriggers;
    w->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = PhysicsWorld::ColliderOf(cb.m_collisionObject, cb.child);
    // Checked before hit is written, so a ray that returns false leaves the caller's hit
    // untouched.
    if (!c) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.colliderRef = c;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vector3 unit;
    if (!ValidRay(origin, direction, maxDistance, unit)) return out;
    btCollisionWorld* w = Prepare();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    AllRay cb(from, to);
    cb.filter.layerMask = static_cast<uint32_t>(layerMask);
    cb.filter.hitTriggers = hitTriggers;
    w->rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        Collider* c = PhysicsWorld::ColliderOf(cb.m_collisionObjects[i], cb.children[static_cast<size_t>(i)]);
        if (!c) continue;
        RaycastHit h;
        h.point = FromBt(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(FromBt(cb.m_hitNormalWorld[i]));
        h.distance = cb.m_hitFractions[i] * maxDistance;
        h.colliderRef = c;
        out.push_back(std::move(h));
    }
    // Bullet reports hits in the order it visits objects, not by distance. Hits at equal distance
    // come out in no fixed order.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, bool hitTriggers) {
    // Written as a negated comparison so that NaN is refused too; the other radius checks do the
    // same.
    if (!(radius > 0.f) || !std::isfinite(radius)) return false;
    btSphereShape shape(radius);
    return Sweep(shape, Quaternion(1, 0, 0, 0), origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::CapsuleCast(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    if (!(radius > 0.f) || !std::isfinite(radius) || !math::IsFinite(p1) || !math::IsFinite(p2)) return false;
    const Vector3 axis = p2 - p1;
    const float len = glm::length(axis);
    // Bullet's capsule stands along Y, and its height excludes the round ends: centres 2 apart
    // with radius 0.5 give a capsule 3 long overall.
    btCapsuleShape shape(radius, len);
    Quaternion rot(1, 0, 0, 0);
    // Builds the rotation that turns math::Up onto the axis from p1 to p2. Points that coincide
    // have no axis, keep the identity and sweep as a sphere.
    if (len > 1e-6f) {
        const Vector3 a = axis / len;
        const Vector3 c = glm::cross(math::Up, a);
        const float d = glm::dot(math::Up, a);
        // The cross product is the turning axis and vanishes when both directions are parallel. A
        // perpendicular axis gives d = 0 and so a quarter turn. The clamp keeps rounding just past
        // 1 from making acos return NaN.
        if (glm::length(c) > 1e-6f)
            rot = glm::angleAxis(std::acos(std::clamp(d, -1.f, 1.f)), glm::normalize(c));
        else if (d < 0.f)
            rot = glm::angleAxis(glm::pi<float>(), math::Right);
    }
    return Sweep(shape, rot, (p1 + p2) * 0.5f, direction, maxDistance, layerMask, hitTriggers, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              bool hitTriggers) {
    if (!(radius > 0.f) || !std::isfinite(radius)) return {};
    btSphereShape shape(radius);
    return Overlap(shape, center, Quaternion(1, 0, 0, 0), layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, bool hitTriggers) {
    if (!math::IsFinite(halfExtents)) return {};
    // Negative extents count by size, and a flat box is given a little thickness so that it still
    // has a volume to overlap with.
    const Vector3 h = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape shape(ToBt(h));
    // Bullet takes the margin out of the half extents, so it must stay below the thinnest one.
    // Half extents (1, 0.02, 1) get a margin of 0.01, as 0.04 would leave a negative core.
    shape.setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
    return Overlap(shape, center, orientation, layerMask, hitTriggers);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, bool hitTriggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, hitTriggers).empty();
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::setGravity(const Vector3& g) {
    PhysicsWorld::Get().setGravity(g);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

} // namespace engine
