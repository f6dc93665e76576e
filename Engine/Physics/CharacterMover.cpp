/*
 * Moves an upright capsule by casting its shape through the physics world and stopping it short of
 * what it would hit. Move makes an attempt in three legs, up, sideways through Slide and down, and
 * Place then writes the result to the transform and the collision object. The grounded state left
 * by one Move decides whether the next may climb steps or snap to the floor, and SimpleMove uses
 * it to restart its fall speed, so the order of moves matters.
 */
#include "Engine/Physics/CharacterMover.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/ColliderParts.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/QueryFilter.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(CharacterMover);

using namespace bullet;

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

// Closest blocking hit, ignoring surfaces the capsule moves along or away from (it may rest on them).
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    btVector3 dir;
    // The two points must differ, since a zero vector has no direction; Sweep rejects tiny motions
    // before it gets here.
    MoverSweep(const btVector3& a, const btVector3& b)
        : ClosestConvexResultCallback(a, b), dir((b - a).normalized()) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the current fraction leaves the best hit unchanged. Walking along a floor,
        // normal (0,1,0) and direction (1,0,0) give 0, so the floor doesn't block; walking into a
        // wall gives -1 and is kept.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};
} // namespace

// Sweeps work on the capsule's centre because the built shape leaves out the collider's centre
// offset.
Vector3 CharacterMover::WorldCenter() const {
    return transform()->TransformPoint(center());
}

bool CharacterMover::Sweep(const Vector3& from, const Vector3& motion, SweepHit& hit) const {
    const float len = glm::length(motion);
    if (len < kTiny || !bt_->shape || !bt_->object) return false;
    auto& w = PhysicsWorld::Get();
    // The identity rotation keeps the capsule upright however the object is turned.
    const btTransform a = Pose(from, Quaternion(1, 0, 0, 0)), b = Pose(from + motion, Quaternion(1, 0, 0, 0));
    MoverSweep cb(a.getOrigin(), b.getOrigin());
    cb.filter.ignore = bt_->object.get();
    cb.filter.onlySolid = true;
    cb.filter.layerMask = LayerMask::CollisionMask(gameObject()->layer());
    w.world()->convexSweepTest(static_cast<const btConvexShape*>(bt_->shape.get()), a, b, cb, 0.f);
    if (!cb.hasHit()) return false;
    // The hit fraction is relative to the whole motion: 0.25 of a 2 unit sweep is a distance of
    // 0.5.
    hit.distance = cb.m_closestHitFraction * len;
    const Vector3 n = FromBt(cb.m_hitNormalWorld);
    hit.normal = glm::length(n) > kTiny ? glm::normalize(n) : -motion / len;
    return true;
}

Vector3 CharacterMover::Slide(Vector3 pos, Vector3 motion, bool horizontal, int& flags) const {
    // A surface counts as ground when its normal's y reaches this cosine, about 0.707 for 45
    // degrees.
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
    Vector3 prevNormal(0.f);
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(motion);
        if (len < kTiny) break;
        SweepHit h;
        if (!Sweep(pos, motion, h)) {
            pos += motion;
            break;
        }
        const Vector3 dir = motion / len;
        // Stops skinWidth before the surface, so the next sweep doesn't start in contact. With a
        // hit at 0.5 and a skin of 0.02 it advances 0.48.
        pos += dir * std::max(0.f, h.distance - skinWidth);
        Vector3 n = h.normal;
        if (horizontal) {
            if (n.y < walkable) {
                // Walls (and too steep slopes) block sideways only: never climb them.
                flags |= Sides;
                n.y = 0.f;
                const float nl = glm::length(n);
                // A normal with no sideways part, such as a flat ceiling's, gives no wall to slide
                // along.
                if (nl < 1e-4f) break;
                n /= nl;
            }
        } else if (n.y < -0.5f) {
            flags |= Above;
        } else if (n.y >= walkable) {
            flags |= Below;
        } else {
            flags |= Sides;
        }
        Vector3 left = dir * std::max(0.f, len - h.distance);
        // Removes the part that points into the surface. A remainder of (1,0,0) on a slope with
        // normal (-0.5,0.866,0) becomes (0.75,0.433,0), which is how walkable slopes are climbed;
        // against a wall only the sideways part survives.
        left -= n * glm::dot(left, n);
        if (i > 0 && glm::dot(left, prevNormal) < 0.f) {
            // In a corner: follow the crease of both surfaces.
            Vector3 crease = glm::cross(prevNormal, n);
            // Parallel normals have no crease. Between two vertical walls the crease is vertical,
            // so a level remainder projects to zero and the loop ends.
            const float cl = glm::length(crease);
            if (cl < 1e-4f) break;
            crease /= cl;
            left = crease * glm::dot(left, crease);
        }
        if (horizontal && n.y < walkable) left.y = 0.f;
        prevNormal = n;
        motion = left;
    }
    return pos;
}

void CharacterMover::Place(const Vector3& worldCenter) {
    Transform* t = transform();
    // Shifts the transform by the centre's displacement, as its own position may lie elsewhere,
    // for example at the feet.
    t->setPosition(t->position() + (worldCenter - WorldCenter()));
    if (bt_->object && inWorld_) {
        syncedPos_ = t->position();
        syncedRot_ = t->rotation();
        bt_->object->setWorldTransform(Pose(worldCenter, syncedRot_));
        // Refreshes the broadphase bounds at once, so later queries find the capsule at its new
        // place.
        PhysicsWorld::Get().world()->updateSingleAabb(bt_->object.get());
    }
}

int CharacterMover::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !math::IsFinite(motion)) return None;
    // Too short a move keeps the previous state and flags. With the default of 0 even a zero
    // motion runs and refreshes the ground state.
    if (glm::length(motion) < minMoveDistance) return flags_;
    auto& world = PhysicsWorld::Get();
    world.Flush();
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
    const Vector3 start = WorldCenter();
    const Vector3 horiz(motion.x, 0.f, motion.z);
    const float vert = motion.y;
    const bool moveHoriz = glm::length(horiz) > kTiny;
    const float step = (moveHoriz && isGrounded_ && vert <= 0.f) ? std::max(stepOffset, 0.f) : 0.f;
    // Extra reach of the downward probe that keeps a grounded capsule on descending slopes and
    // stairs. It is 0 when moving up, otherwise a jump would be pulled back down.
    const float snap = (isGrounded_ && vert <= 0.f) ? std::max(stepOffset, 2.f * skinWidth) : 0.f;

    // One attempt: rise by `rise`, move sideways, then come down by what was risen plus the fall.
    struct Result {
        Vector3 pos;
        int flags = None;
        bool grounded = false;
        bool steepLanding = false;
        Vector3 groundNormal{0.f, 1.f, 0.f};
    };
    // Works on a copy of the start position, so it can run again with another rise before anything
    // is placed.
    auto attempt = [&](float rise) {
        Result r;
        r.pos = start;
        float climbed = 0.f;
        const float up = rise + std::max(vert, 0.f);
        if (up > 0.f) {
            SweepHit h;
            if (Sweep(r.pos, math::Up * up, h)) {
                climbed = std::max(0.f, h.distance - skinWidth);
                if (vert > 0.f && climbed < up) r.flags |= Above;
            } else {
                climbed = up;
            }
            r.pos.y += climbed;
        }
        r.pos = Slide(r.pos, horiz, true, r.flags);
        // Only the lift for the step is given back; height gained from upward motion stays. With a
        // rise of 0.3 and a fall of 0.05, down is 0.35, and a snap of 0.3 makes the probe 0.65.
        const float risen = std::min(climbed, rise);
        const float down = risen + std::max(-vert, 0.f);
        const float probe = down + snap;
        SweepHit h;
        if (probe > 0.f && Sweep(r.pos, -math::Up * probe, h)) {
            const float d = std::max(0.f, h.distance - skinWidth);
            if (h.normal.y >= walkable) {
                r.pos.y -= std::min(d, probe);
                r.grounded = true;
                r.groundNormal = h.normal;
                r.flags |= Below;
            } else if (rise > 0.f && h.normal.y > 0.05f && r.pos.y - std::min(d, probe) > start.y + 1e-3f) {
                // Resting on the edge of a step being climbed: the rounded bottom sees a slanted normal.
                r.pos.y -= std::min(d, probe);
                r.grounded = true;
                r.flags |= Below;
            } else {
                r.steepLanding = true;
                // Ground too steep to stand on gets no snap: the capsule sinks at most by the
                // risen height plus the fall.
                r.pos.y -= std::min(d, down);
                r.flags |= Sides;
            }
        } else {
            // Nothing within reach, so the snap distance is not applied and the capsule is
            // airborne.
            r.pos.y -= down;
        }
        return r;
    };

    Result r = attempt(step);
    if (step > 0.f && r.steepLanding) r = attempt(0.f); // the step led onto a slope too steep: walk flat
    if (!math::IsFinite(r.pos)) return None;
    Place(r.pos);
    const float dt = Time::deltaTime();
    // Uses the distance really covered, so a blocked move reports no speed; a zero time step gives
    // zero.
    velocity_ = dt > 0.f ? (r.pos - start) / dt : Vector3(0.f);
    isGrounded_ = r.grounded;
    groundNormal_ = r.grounded ? r.groundNormal : math::Up;
    flags_ = r.flags;
    return flags_;
}

int CharacterMover::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    if (isGrounded_) simpleMoveFall_ = 0.f;
    // Fall speed builds up over airborne calls. From rest, gravity -9.81 and a step of 0.02 give
    // -0.1962, hence a y motion of -0.003924. The y of `speed` is ignored.
    simpleMoveFall_ += PhysicsWorld::Get().gravity().y * dt;
    const Vector3 motion(speed.x * dt, simpleMoveFall_ * dt, speed.z * dt);
    return Move(motion);
}

void CharacterMover::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    CapsuleCollider::Deserialize(f, ctx);
    fields::Read(f, "stepOffset", stepOffset);
    fields::Read(f, "skinWidth", skinWidth);
    fields::Read(f, "slopeLimit", slopeLimit);
    fields::Read(f, "minMoveDistance", minMoveDistance);
    stepOffset = std::max(stepOffset, 0.f);
    skinWidth = std::clamp(skinWidth, 0.f, 0.5f);
}

} // namespace engine
