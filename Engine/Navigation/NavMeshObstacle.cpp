/*
 * Keeps an obstacle's presence on the navigation mesh in step with its object, either as a cut in
 * the tile cache or as an agent in the crowd. SyncCarve and SyncCrowd run repeatedly and compare
 * the current pose with remembered state; the carving flag decides which of them places something
 * and which withdraws. Both remember the generation their handle belongs to, because a cut
 * reference or crowd index means nothing once the mesh has been replaced.
 */
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Platform/Debug.h"
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

PIZZERIA_COMPONENT(NavMeshObstacle);

namespace {
// Faster than this between two frames is a teleport, not a walk.
constexpr float kMaxObstacleSpeed = 10.f;
} // namespace

NavMeshObstacle::~NavMeshObstacle() {
    // Repeats what OnDisable does, so that NavMesh is told before the object is gone even if it
    // was not disabled first.
    NavMesh::Unregister(this);
}

void NavMeshObstacle::OnEnable() {
    NavMesh::Register(this);
}

void NavMeshObstacle::OnDisable() {
    NavMesh::Unregister(this);
}

void NavMeshObstacle::Deserialize(const nlohmann::json& f, LoadContext&) {
    // "Box" / "Capsule", or the numbers 1 / 0.
    std::string name;
    int s = static_cast<int>(shape);
    // Any name other than "Capsule" and any number other than 0 gives a box.
    if (fields::Read(f, "shape", name))
        shape = name == "Capsule" ? Shape::Capsule : Shape::Box;
    else if (fields::Read(f, "shape", s))
        shape = s == 0 ? Shape::Capsule : Shape::Box;
    fields::Read(f, "center", center);
    fields::Read(f, "size", size);
    fields::Read(f, "radius", radius);
    fields::Read(f, "height", height);
    fields::Read(f, "carving", carving);
    fields::Read(f, "carvingMoveThreshold", carvingMoveThreshold);
    if (!math::IsFinite(center)) center = Vector3(0.f);
    if (!math::IsFinite(size)) size = Vector3(1.f);
    size = glm::abs(size);
    radius = math::IsFinite(radius) ? std::fabs(radius) : 0.5f;
    height = math::IsFinite(height) ? std::fabs(height) : 2.f;
}

float NavMeshObstacle::FootprintRadius() const {
    const Vector3 scale = glm::abs(transform()->lossyScale());
    if (shape == Shape::Capsule) return radius * std::max(scale.x, scale.z);
    // Half the diagonal, so the circle covers the box at any yaw: a 3 x 4 footprint gives 2.5.
    return 0.5f * glm::length(Vector2(size.x * scale.x, size.z * scale.z));
}

bool NavMeshObstacle::isAvoided() const {
    NavMeshData* data = NavMesh::data();
    // An index from another generation could belong to a different agent in the present crowd, so
    // it does not count.
    if (crowdIndex_ < 0 || !data || crowdGeneration_ != NavMesh::generation()) return false;
    const dtCrowdAgent* ag = data->crowd()->getAgent(crowdIndex_);
    return ag && ag->active;
}

void NavMeshObstacle::LeaveCrowd() {
    if (isAvoided()) NavMesh::data()->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    // Without a last position, rejoining elsewhere later does not look like one fast move.
    hasLastFeet_ = false;
}

void NavMeshObstacle::SyncCrowd(NavMeshData& data, int generation, float dt) {
    if (generation != crowdGeneration_) {
        // Must be cleared as the new generation is stored, or isAvoided would accept the old index
        // in the new crowd.
        crowdIndex_ = -1; // that crowd is gone
        crowdGeneration_ = generation;
        hasLastFeet_ = false;
        nearRef_ = 0;
    }
    if (carving) {
        LeaveCrowd();
        return;
    }
    const NavMeshBuildSettings& s = data.settings();
    const float scaleY = std::fabs(transform()->lossyScale().y);
    const float h = shape == Shape::Box ? size.y * scaleY : std::max(height, 2.f * radius) * scaleY;
    const Vector3 c = WorldCenter();
    const Vector3 bottom(c.x, c.y - 0.5f * h, c.z);
    // A rebuilt tile gives its polygons new references, so a kept one that is still valid still holds.
    if (!nearRef_ || bottom != nearFrom_ || !data.navMesh()->isValidPolyRef(nearRef_)) {
        const Vector3 ext(NavMesh::kSnapDistance, 2.f * NavMesh::kSnapDistance, NavMesh::kSnapDistance);
        nearRef_ = data.FindNearest(bottom, ext, nearFeet_);
        nearFrom_ = bottom;
    }
    const dtPolyRef ref = nearRef_;
    const Vector3 feet = nearFeet_;
    if (!ref) {
        LeaveCrowd(); // off the mesh: in nobody's way
        return;
    }
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = std::clamp(FootprintRadius(), 0.01f, s.maxAgentRadius);
    p.height = std::max(h, 0.01f);
    // High enough to follow the object's speed at once: 1000 * 0.016 s allows a change of 16 m/s,
    // above the speed cap.
    p.maxAcceleration = 1000.f;
    p.maxSpeed = kMaxObstacleSpeed;
    p.collisionQueryRange = p.radius * 2.f;
    p.pathOptimizationRange = 0.f;
    p.updateFlags = 0; // it goes where its object goes, avoiding nobody
    dtCrowd* crowd = data.crowd();
    // On joining there is no earlier position to take a speed from, so this call ends here. If the
    // crowd is full the index stays negative and the next call tries again, with a single warning.
    if (!isAvoided()) {
        crowdIndex_ = crowd->addAgent(&feet.x, &p);
        if (crowdIndex_ < 0 && !warnedCrowd_) {
            Debug::LogWarning("NavMeshObstacle: the crowd is full; agents do not see " +
                              gameObject()->name());
            warnedCrowd_ = true;
        }
        lastFeet_ = feet;
        hasLastFeet_ = crowdIndex_ >= 0;
        return;
    }
    crowd->updateAgentParameters(crowdIndex_, &p);
    Vector3 vel(0.f);
    if (hasLastFeet_ && dt > 0.f) {
        vel = (feet - lastFeet_) / dt;
        vel.y = 0.f;
        // Moving 0.03 m in 0.02 s gives 1.5 m/s and is kept; 0.5 m in 0.02 s gives 25 m/s and
        // becomes a standstill, so agents do not dodge a jump.
        if (glm::length(vel) > kMaxObstacleSpeed) vel = Vector3(0.f);
    }
    lastFeet_ = feet;
    hasLastFeet_ = true;
    dtCrowdAgent* ag = crowd->getEditableAgent(crowdIndex_);
    // Its walls are left alone: the crowd gathers them again once it has moved, and it never steers by them.
    ag->corridor.reset(ref, &feet.x);
    dtVcopy(ag->npos, &feet.x);
    dtVcopy(ag->vel, &vel.x);
    dtVcopy(ag->nvel, &vel.x);
    dtVcopy(ag->dvel, &vel.x);
    // Gives the crowd this velocity as the agent's target too, so its own step keeps it instead of
    // braking.
    crowd->requestMoveVelocity(crowdIndex_, &vel.x);
}

float NavMeshObstacle::WorldYaw() const {
    const Vector3 f = transform()->forward();
    // Zero along +z and a quarter turn along +x, in radians.
    return std::atan2(f.x, f.z);
}

bool NavMeshObstacle::NeedsRecarve() const {
    if (shape != carvedShape_ || size != carvedSize_ || transform()->lossyScale() != carvedScale_)
        return true;
    // Measured from the pose last carved, not from the last frame, so slow drift adds up: at 0.04
    // m a frame and a 0.1 threshold, the third frame recuts.
    if (glm::distance(WorldCenter(), carvedPos_) > carvingMoveThreshold) return true;
    // A cylinder is the same at any yaw, so turning matters for boxes alone.
    if (shape == Shape::Box) {
        const float turn = std::fabs(math::DeltaAngle(glm::degrees(carvedYaw_), glm::degrees(WorldYaw())));
        if (turn > carvingAngleThreshold) return true;
    }
    return false;
}

unsigned int NavMeshObstacle::TakeCarve(int generation) {
    // The caller takes over lifting the returned cut. One from another generation comes back as 0,
    // and the obstacle forgets it in both cases.
    const unsigned int ref = generation == generation_ ? ref_ : 0;
    ref_ = 0;
    return ref;
}

void NavMeshObstacle::SyncCarve(NavMeshData& data, int generation) {
    if (generation != generation_) {
        ref_ = 0; // that mesh is gone
        generation_ = generation;
    }
    if (!carving) {
        // If the removal is refused the reference is kept, so the next call tries again.
        if (ref_ && data.RemoveObstacle(ref_)) ref_ = 0;
        return;
    }
    if (ref_ && !NeedsRecarve()) return;
    if (ref_) {
        if (!data.RemoveObstacle(ref_)) return; // request queue full: next frame
        ref_ = 0;
    }

    const NavMeshBuildSettings& s = data.settings();
    const Vector3 scale = glm::abs(transform()->lossyScale());
    const Vector3 c = WorldCenter();
    const float yaw = WorldYaw();
    bool retry = false;
    if (shape == Shape::Box) {
        Vector3 half = size * scale * 0.5f;
        half.x += s.agentRadius;
        half.z += s.agentRadius;
        // Reach down past the floor surface the piece stands on.
        const float bottom = c.y - half.y - s.agentClimb;
        const float top = c.y + half.y;
        const Vector3 boxCenter(c.x, (bottom + top) * 0.5f, c.z);
        half.y = (top - bottom) * 0.5f;
        ref_ = data.AddBoxObstacle(boxCenter, half, yaw, retry);
    } else {
        const float r = radius * std::max(scale.x, scale.z) + s.agentRadius;
        const float h = std::max(height * scale.y, 2.f * radius * scale.y);
        const Vector3 base(c.x, c.y - h * 0.5f - s.agentClimb, c.z);
        // The height grows by as much as the base was lowered, which leaves the top in place.
        ref_ = data.AddCylinderObstacle(base, r, h + s.agentClimb, retry);
    }
    // ref_ is 0 here, so the next call tries again whatever the reason; the warning is held back
    // when retry is set and given once at most.
    if (!ref_) {
        if (!retry && !warned_) {
            Debug::LogWarning("NavMeshObstacle: no room for the obstacle of " + gameObject()->name());
            warned_ = true;
        }
        return;
    }
    carvedPos_ = c;
    carvedYaw_ = yaw;
    // Stored with its sign, as NeedsRecarve compares it with the signed scale. These fields change
    // only after a successful cut.
    carvedScale_ = transform()->lossyScale();
    carvedSize_ = size;
    carvedShape_ = shape;
}

} // namespace engine
