/*
 * Steers an object over the navigation mesh with Detour's crowd and copies the result back to its
 * transform. Join enters the crowd of the current mesh and RequestMove hands it a target.
 * BeforeCrowdUpdate has to run ahead of the crowd step, to rejoin and send changed parameters, and
 * AfterCrowdUpdate behind it, to measure the path left, notice arrival and write the transform. An
 * agent that gets no closer passes through Recover, which replans, steps aside, jumps ahead and
 * finally reports it stuck. A crowd index means something only with the mesh generation it was
 * taken in, which Crowd::Agent checks.
 */
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Debug.h"
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

PIZZERIA_COMPONENT(NavMeshAgent);

namespace {
// Closer than this to the destination counts as there when the stopping distance is 0.
constexpr float kArriveEpsilon = 0.05f;
// A transform moved this far from where the agent put it was moved by someone else.
constexpr float kTeleportEpsilon = 1e-3f;
constexpr float kRestSpeed = 0.05f; // m/s: slower than this, an agent with no target is at rest
// Size of the corner buffer in StraightLength; a path with more corners is still measured, with
// its rest taken as one straight line.
constexpr int kMaxCorners = 64;
// Stepping aside lasts this long at most, at this fraction of the agent's speed.
constexpr float kNudgeSeconds = 0.5f;
constexpr float kNudgeSpeed = 0.6f;
// Spacing of the points tried when jumping ahead, and the gap kept to other agents there.
constexpr float kWarpSampleStep = 0.2f;
constexpr float kWarpClearance = 0.05f;

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}
Vector3 Flat(const Vector3& v) {
    return {v.x, 0.f, v.z};
}
// Search reach for snapping to the mesh: with a snap distance of 1 this is 1 m sideways and 2 m up
// or down.
Vector3 SnapExtents() {
    return {NavMesh::kSnapDistance, 2.f * NavMesh::kSnapDistance, NavMesh::kSnapDistance};
}
} // namespace

// Per-agent state that needs Detour types, with the helpers that read the agent's private fields.
// It outlives a single stay in the crowd, so rejoining reuses it.
struct NavMeshAgent::Crowd {
    // The parameters the crowd was last given. BeforeCrowdUpdate compares new ones with these byte
    // by byte.
    dtCrowdAgentParams sent{};

    // Null unless the agent holds a live slot in the crowd of the current mesh. After a rebuild
    // the old index may be out of range or belong to another agent, hence the generation test. A
    // non-null result also means that NavMesh::data() is not null.
    static const dtCrowdAgent* Agent(const NavMeshAgent& a) {
        NavMeshData* data = NavMesh::data();
        if (a.crowdIndex_ < 0 || !data || a.generation_ != NavMesh::generation()) return nullptr;
        const dtCrowdAgent* ag = data->crowd()->getAgent(a.crowdIndex_);
        return ag && ag->active ? ag : nullptr;
    }

    // An agent with nowhere to go (or told to stop) that has come to a halt: it steers nowhere, so
    // sampling avoidance velocities for it is wasted; the others still steer round it.
    static bool AtRest(const NavMeshAgent& a, const dtCrowdAgent* ag) {
        // A stopped agent may keep its target and still rest; a moving one with a target may not,
        // even while it is slow.
        if (!ag || (ag->targetState != DT_CROWDAGENT_TARGET_NONE && !a.isStopped_)) return false;
        return dtVlenSqr(ag->vel) < kRestSpeed * kRestSpeed;
    }

    // Translates the public fields into crowd parameters, clamping here because code can set those
    // fields to anything at run time.
    static dtCrowdAgentParams Params(const NavMeshAgent& a, NavMeshData& data, bool atRest = false) {
        dtCrowdAgentParams p;
        // Clears the padding bytes as well. Without this the memcmp in BeforeCrowdUpdate could see
        // a difference between equal parameters and send them again.
        std::memset(&p, 0, sizeof p);
        p.radius = std::clamp(a.radius, 0.01f, data.settings().maxAgentRadius);
        p.height = std::max(a.height, 0.01f);
        p.maxAcceleration = std::max(a.acceleration, 0.f);
        // Stopping only takes the top speed away and keeps the target, so the agent brakes and can
        // go on later along its path.
        p.maxSpeed = a.isStopped_ ? 0.f : std::max(a.speed, 0.f);
        // Neighbours and walls this close are avoided; the local walls are gathered again after moving a
        // quarter of it, so a wider range costs more on every step for little better steering.
        p.collisionQueryRange = p.radius * 8.f;
        p.pathOptimizationRange = p.radius * 30.f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // A resting agent gets neither flag and is cheaper to step. The enum value 1 picks
        // avoidance type 0 and 4 picks type 3. The separation weight runs from 1 at priority 0 to
        // 3 at priority 99.
        if (a.obstacleAvoidance != ObstacleAvoidance::None && !atRest) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidance) - 1);
            // Less important agents (higher numbers) keep more distance.
            p.separationWeight =
                1.f + 2.f * static_cast<float>(std::clamp(a.avoidancePriority, 0, 99)) / 99.f;
        }
        p.queryFilterType = static_cast<unsigned char>(data.CrowdFilter(a.areaMask));
        return p;
    }

    // Length of the shortest line through the polygons of `path`, which must start with the
    // polygon at `from`. If the search finds no corners, n stays 0 and the result is the plain
    // distance from `from` to `to`.
    static float StraightLength(NavMeshData& data, const Vector3& from, const float* to,
                                const dtPolyRef* path, int count) {
        float corners[kMaxCorners * 3];
        int n = 0;
        data.query()->findStraightPath(&from.x, to, path, count, corners, nullptr, nullptr, &n, kMaxCorners);
        float len = 0.f;
        Vector3 prev = from;
        for (int i = 0; i < n; ++i) {
            const Vector3 c = V(corners + i * 3);
            len += glm::distance(prev, c);
            prev = c;
        }
        // Corners beyond the buffer: the straight rest.
        return len + glm::distance(prev, V(to));
    }

    // The path beyond the crowd's few known corners, kept while that stretch stays the same.
    struct Tail {
        // The first four fields are the key: the last corner the crowd knows, the target, the
        // polygon at that corner and the corridor's length in polygons. A pathCount of -1 matches
        // no corridor, so the first use computes the length.
        Vector3 from{0.f}, to{0.f};
        dtPolyRef ref = 0;
        int pathCount = -1;
        float length = 0.f;
    } tail;

    // Distance left along the corridor, asked for on each update while the agent travels. Only the
    // near part is summed afresh; the stretch behind the last known corner comes from `tail`. With
    // corners 3 m and then 4 m on and a tail of 10 m, the result is 17 m.
    float PathLength(NavMeshData& data, const dtCrowdAgent& ag) {
        const dtPathCorridor& corridor = ag.corridor;
        const int count = corridor.getPathCount();
        // Without a corridor there is nothing to follow, so the straight distance to the target
        // stands in.
        if (count <= 0) return glm::distance(V(ag.npos), V(ag.targetPos));
        if (ag.ncorners <= 0)
            return StraightLength(data, V(ag.npos), corridor.getTarget(), corridor.getPath(), count);
        // Through the crowd's corners, then the rest from the last of them.
        float len = 0.f;
        Vector3 prev = V(ag.npos);
        for (int i = 0; i < ag.ncorners; ++i) {
            const Vector3 c = V(ag.cornerVerts + i * 3);
            len += glm::distance(prev, c);
            prev = c;
        }
        const int last = ag.ncorners - 1;
        // The last known corner is already the end of the path, so there is no tail to add.
        if (ag.cornerFlags[last] & DT_STRAIGHTPATH_END) return len;
        const dtPolyRef ref = ag.cornerPolys[last];
        const Vector3 to = V(corridor.getTarget());
        // `prev` is now the last corner and not the agent, so the key holds while the agent walks
        // towards the same corners and the search is not repeated.
        if (tail.ref != ref || tail.pathCount != count || tail.from != prev || tail.to != to) {
            const dtPolyRef* path = corridor.getPath();
            const int at = static_cast<int>(std::find(path, path + count, ref) - path);
            // The corner's polygon is no longer in the corridor, so the tail has no place to
            // start; the whole path is measured from the agent and the cached tail is left alone.
            if (at >= count) return StraightLength(data, V(ag.npos), corridor.getTarget(), path, count);
            tail = {prev, to, ref, count,
                    StraightLength(data, prev, corridor.getTarget(), path + at, count - at)};
        }
        return len + tail.length;
    }

    // No other crowd member (agents, moving obstacles) within reach of an agent of `radius` at `p`.
    static bool IsFree(const NavMeshData& data, int self, const Vector3& p, float radius) {
        dtCrowd* crowd = data.crowd();
        for (int i = 0; i < crowd->getAgentCount(); ++i) {
            const dtCrowdAgent* other = crowd->getAgent(i);
            if (i == self || !other || !other->active) continue;
            const Vector3 o = V(other->npos);
            // Others on another floor do not count: a height difference above the other's own
            // height, or above 0.5 m for a low one, puts them out of reach.
            if (std::fabs(o.y - p.y) > std::max(other->params.height, 0.5f)) continue;
            // Measured on the ground plane between centres: two agents of radius 0.5 need at least
            // 1.05 m.
            if (glm::length(Flat(o - p)) < radius + other->params.radius + kWarpClearance) return false;
        }
        return true;
    }
};

NavMeshAgent::NavMeshAgent() = default;

// Keeps the navigation world from holding a pointer to a destroyed agent. OnDisable unregisters
// too, so this can be the second call for the same agent.
NavMeshAgent::~NavMeshAgent() {
    NavMesh::Unregister(this);
}

// Does not enter the crowd itself; that happens in the next BeforeCrowdUpdate or SetDestination,
// whichever comes first.
void NavMeshAgent::OnEnable() {
    if (!crowd_) crowd_ = std::make_unique<Crowd>();
    // Agents move their object: their colliders are kinematic from the start.
    std::vector<Collider*> colliders;
    gameObject()->GetComponentsInChildren<Collider>(colliders, true);
    for (Collider* c : colliders)
        c->MarkMoving();
    NavMesh::Register(this);
}

// The path is reset first, while the crowd index still counts. The destination is forgotten, so
// enabling the agent again does not resume the trip.
void NavMeshAgent::OnDisable() {
    ResetPath();
    NavMesh::Unregister(this);
}

void NavMeshAgent::Deserialize(const nlohmann::json& f, LoadContext&) {
    // Despite the name the range comes from `lo` and `hi`, and baseOffset may be negative. A
    // missing or non-finite value leaves the field as it was; one out of range is clamped.
    auto readPositive = [&](const char* key, float& out, float lo, float hi) {
        float v = out;
        if (fields::Read(f, key, v) && math::IsFinite(v)) out = std::clamp(v, lo, hi);
    };
    readPositive("speed", speed, 0.f, 100.f);
    readPositive("acceleration", acceleration, 0.f, 1000.f);
    readPositive("angularSpeed", angularSpeed, 0.f, 10000.f);
    readPositive("stoppingDistance", stoppingDistance, 0.f, 100.f);
    readPositive("radius", radius, 0.01f, 5.f);
    readPositive("height", height, 0.01f, 10.f);
    readPositive("baseOffset", baseOffset, -10.f, 10.f);
    // Kept above zero because Recover divides this time into four stages.
    readPositive("stuckTimeout", stuckTimeout, 0.1f, 600.f);
    readPositive("stuckProgress", stuckProgress, 0.f, 10.f);
    if (fields::Read(f, "avoidancePriority", avoidancePriority))
        avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    // Read as a plain number and clamped before the cast, so a bad value in the data cannot give
    // an enum value outside 0 to 4.
    int a = static_cast<int>(obstacleAvoidance);
    if (fields::Read(f, "obstacleAvoidanceType", a))
        obstacleAvoidance = static_cast<ObstacleAvoidance>(std::clamp(a, 0, 4));
    fields::Read(f, "updatePosition", updatePosition);
    fields::Read(f, "updateRotation", updateRotation);
    fields::Read(f, "isStopped", isStopped_);
    readPositive("recoverWarpDistance", recoverWarpDistance, 0.f, 100.f);
    fields::Read(f, "areaMask", areaMask);
}

// Tells whether the agent has a place in the current crowd, not whether its transform lies on the
// mesh: an agent waiting for room in a full crowd gives false.
bool NavMeshAgent::isOnNavMesh() const {
    return Crowd::Agent(*this) != nullptr;
}

// Makes sure the agent is in the crowd of mesh `generation`, and returns at once when it already
// is. On failure the index stays -1 and a later call tries again.
bool NavMeshAgent::Join(NavMeshData& data, int generation) {
    if (generation_ != generation) {
        crowdIndex_ = -1; // that crowd is gone
        generation_ = generation;
    }
    if (crowdIndex_ >= 0) return true;
    // The crowd works with the point on the ground; the transform sits baseOffset above it.
    const Vector3 feet = transform()->position() - Vector3(0.f, baseOffset, 0.f);
    Vector3 onMesh;
    if (!data.FindNearest(feet, SnapExtents(), onMesh)) {
        if (!warnedOffMesh_)
            Debug::LogWarning("NavMeshAgent: " + gameObject()->name() + " is not on the navigation mesh");
        // Joining is tried again on each update, so the warning is given once and armed again only
        // after a successful join.
        warnedOffMesh_ = true;
        return false;
    }
    if (!crowd_) crowd_ = std::make_unique<Crowd>();
    crowd_->sent = Crowd::Params(*this, data);
    crowdIndex_ = data.crowd()->addAgent(&onMesh.x, &crowd_->sent);
    // The crowd has a fixed number of slots and returns -1 when none is left.
    if (crowdIndex_ < 0) {
        if (!warnedFull_)
            Debug::LogWarning("NavMeshAgent: the crowd is full; " + gameObject()->name() + " waits");
        warnedFull_ = true;
        return false;
    }
    warnedOffMesh_ = warnedFull_ = false;
    // Puts the object exactly where the crowd has it. Recording that position in written_ keeps
    // BeforeCrowdUpdate from taking the snap for an outside move.
    if (updatePosition) {
        written_ = onMesh + Vector3(0.f, baseOffset, 0.f);
        transform()->setPosition(written_);
    } else {
        written_ = transform()->position();
    }
    // A trip still under way survives a mesh rebuild or an outside move: the new crowd entry knows
    // no target, so it is requested again.
    if (hasDestination_ && !arrived_ && !stuck_) RequestMove(data);
    return true;
}

// Hands destination_ to the crowd, snapped again to the current mesh within the allowed areas. The
// agent must already be in the crowd. moveRequested_ tells the caller whether the crowd took it.
void NavMeshAgent::RequestMove(NavMeshData& data, bool keepProgress) {
    Vector3 onMesh;
    const dtQueryFilter filter = data.Filter(areaMask);
    const dtPolyRef ref = data.FindNearest(destination_, SnapExtents(), onMesh, &filter);
    if (!ref || !data.crowd()->requestMoveTarget(crowdIndex_, ref, &onMesh.x)) {
        moveRequested_ = false;
        return;
    }
    moveRequested_ = true;
    // The new target replaces any sidestep velocity in the crowd, so the sidestep is over.
    nudgeLeft_ = 0.f;
    // Recovery attempts stop here. If they cleared the timer and the stage, a jammed agent would
    // start over each time and never reach the report.
    if (keepProgress) return;
    // Everything below belongs to a fresh trip. With the best progress at infinity, the first
    // finite distance counts as progress.
    pathKnown_ = replanned_ = false;
    // A new request starts a new progress baseline.
    bestProgress_ = std::numeric_limits<float>::infinity();
    noProgressTime_ = 0.f;
    recovery_ = Recovery::None;
}

// Starts a trip to the mesh point nearest `target`. The checks come before any trip state is
// changed, so a target refused by them leaves the current trip running.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshData* data = NavMesh::data();
    if (!data || !isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshAgent: SetDestination needs an active agent on a navigation mesh");
        return false;
    }
    // Joining here lets a caller set a destination right after enabling the agent, before the next
    // crowd step.
    if (!Join(*data, NavMesh::generation())) return false;
    NavMeshHit hit;
    if (!math::IsFinite(target) || !NavMesh::SamplePosition(target, NavMesh::kSnapDistance, hit, areaMask)) {
        Debug::LogWarning("NavMeshAgent: destination of " + gameObject()->name() +
                          " is not near the navigation mesh");
        return false;
    }
    destination_ = hit.position;
    hasDestination_ = true;
    arrived_ = stuck_ = false;
    // Until a path is measured the distance is infinite, so a caller comparing it with the
    // stopping distance does not take the start for an arrival.
    remaining_ = std::numeric_limits<float>::infinity();
    RequestMove(*data);
    return moveRequested_;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = moveRequested_ = arrived_ = stuck_ = false;
    remaining_ = 0.f;
    noProgressTime_ = 0.f;
    nudgeLeft_ = 0.f;
    recovery_ = Recovery::None;
    if (Crowd::Agent(*this)) NavMesh::data()->crowd()->resetMoveTarget(crowdIndex_);
}

// Frees the slot only when it belongs to the current crowd. An index from an older mesh is just
// forgotten, since that slot may now be another agent's.
void NavMeshAgent::LeaveCrowd() {
    if (Crowd::Agent(*this)) NavMesh::data()->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

// The position is checked first, so a failed check moves nothing and keeps the trip. A successful
// warp ends the trip, and a disabled agent is only moved.
bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshHit hit;
    if (!math::IsFinite(position) || !NavMesh::SamplePosition(position, NavMesh::kSnapDistance, hit)) {
        Debug::LogWarning("NavMeshAgent: cannot warp " + gameObject()->name() + " off the navigation mesh");
        return false;
    }
    ResetPath();
    LeaveCrowd();
    // The transform has to move before Join, which reads the start position from it.
    transform()->setPosition(hit.position + Vector3(0.f, baseOffset, 0.f));
    if (isActiveAndEnabled()) return Join(*NavMesh::data(), NavMesh::generation());
    return true;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    const Vector3 from = ag ? V(ag->npos) : transform()->position() - Vector3(0.f, baseOffset, 0.f);
    return NavMesh::CalculatePath(from, target, areaMask, path);
}

// True only during the first search of a trip; pathKnown_ ends it for good until a fresh request.
bool NavMeshAgent::pathPending() const {
    // The crowd's later searches (it replans now and then) follow the known path meanwhile.
    if (!hasDestination_ || arrived_ || stuck_ || pathKnown_) return false;
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasDestination_) return NavMeshPathStatus::PathInvalid;
    if (arrived_) return NavMeshPathStatus::PathComplete;
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    // The trip has no path yet, so it is not reported as complete; pathPending tells this case
    // from a path that really ends short.
    if (!pathKnown_) return NavMeshPathStatus::PathPartial;
    return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.f;
    if (pathPending()) return std::numeric_limits<float>::infinity();
    return remaining_;
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    return ag ? V(ag->vel) : Vector3(0.f);
}

// Sets the actual, the avoidance-adjusted and the desired velocity together, so velocity() and
// desiredVelocity() agree until the next crowd step steers again. Does nothing outside the crowd.
void NavMeshAgent::setVelocity(const Vector3& v) {
    if (!Crowd::Agent(*this) || !math::IsFinite(v)) return;
    dtCrowdAgent* ag = NavMesh::data()->crowd()->getEditableAgent(crowdIndex_);
    dtVcopy(ag->vel, &v.x);
    dtVcopy(ag->nvel, &v.x);
    dtVcopy(ag->dvel, &v.x);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    return ag ? V(ag->dvel) : Vector3(0.f);
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    return ag ? V(ag->npos) : transform()->position() - Vector3(0.f, baseOffset, 0.f);
}

Vector3 NavMeshAgent::steeringTarget() const {
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    return ag && ag->ncorners > 0 ? V(ag->cornerVerts) : destination_;
}

// Field changes made since the last frame reach the crowd here, which is why speed, radius and the
// like need no setters.
void NavMeshAgent::BeforeCrowdUpdate(NavMeshData& data, int generation) {
    if (!Join(data, generation)) return;
    // Someone else moved the object: carry on from there.
    if (updatePosition && glm::distance(transform()->position(), written_) > kTeleportEpsilon) {
        // The crowd keeps its own position, so the agent leaves and joins again at the transform.
        // If that place is off the mesh, it stays out and tries again on the next update.
        data.crowd()->removeAgent(crowdIndex_);
        crowdIndex_ = -1;
        if (!Join(data, generation)) return;
    }
    const dtCrowdAgentParams p = Crowd::Params(*this, data, Crowd::AtRest(*this, Crowd::Agent(*this)));
    if (std::memcmp(&p, &crowd_->sent, sizeof p) != 0) {
        crowd_->sent = p;
        data.crowd()->updateAgentParameters(crowdIndex_, &crowd_->sent);
    }
}

// Stops on the spot: dropping the target alone would leave the agent coasting, so all three
// velocities are cleared. destination_ is kept. Needs a valid crowd index.
void NavMeshAgent::Halt(NavMeshData& data) {
    data.crowd()->resetMoveTarget(crowdIndex_);
    dtCrowdAgent* ag = data.crowd()->getEditableAgent(crowdIndex_);
    dtVset(ag->vel, 0.f, 0.f, 0.f);
    dtVset(ag->nvel, 0.f, 0.f, 0.f);
    dtVset(ag->dvel, 0.f, 0.f, 0.f);
    moveRequested_ = false;
}

// Reads back the crowd step in a fixed order: distance and arrival, then progress and recovery,
// then the transform. Idle and arrived agents are written too, since others may push them.
void NavMeshAgent::AfterCrowdUpdate(NavMeshData& data, float dt) {
    const dtCrowdAgent* ag = Crowd::Agent(*this);
    if (!ag) return;
    Vector3 feet = V(ag->npos);

    if (hasDestination_ && !stuck_) {
        const bool nudging = nudgeLeft_ > 0.f;
        if (arrived_) {
            // The target was dropped on arrival, so no corridor is left to measure and the
            // straight distance is used.
            remaining_ = glm::distance(feet, destination_);
        } else if (!nudging && (ag->targetState == DT_CROWDAGENT_TARGET_VALID || pathKnown_)) {
            pathKnown_ = true;
            remaining_ = crowd_->PathLength(data, *ag);
            // The end of a partial path is not the destination, so reaching it never counts as
            // arrival.
            if (!ag->partial && remaining_ <= std::max(stoppingDistance, kArriveEpsilon)) {
                arrived_ = true;
                Halt(data);
            }
        }
        // Time spent stopped on purpose is not counted, or a paused agent would be reported stuck.
        if (!arrived_ && !isStopped_ && dt > 0.f) {
            if (nudging) {
                // Stepping aside is no progress; back on the path once it is over.
                noProgressTime_ += dt;
                nudgeLeft_ -= dt;
                // The sidestep replaced the target in the crowd, so it has to be requested again;
                // the timer and stage carry on.
                if (nudgeLeft_ <= 0.f) RequestMove(data, true);
            } else {
                // Progress towards the destination itself, so the end of a partial path is no progress.
                float measure = std::numeric_limits<float>::infinity();
                // The second part is the gap between the path's end and the destination. A partial
                // path with 2 m left that ends 5 m short measures 7 m, and never falls below 5.
                if (pathKnown_) measure = remaining_ + glm::distance(V(ag->targetPos), destination_);
                if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
                    replanned_ = true;
                } else if (replanned_) {
                    // A new path that is longer (a detour round a new obstacle) starts a new baseline.
                    replanned_ = false;
                    if (measure > bestProgress_) bestProgress_ = measure;
                }
                // Close to the end a smaller step counts: agents slow down as they arrive.
                const float need = std::min(stuckProgress, 0.25f * std::max(measure - stoppingDistance, 0.f));
                // With stuckProgress 0.5 and stopping distance 0, an agent whose best is 10 m must
                // get below 9.5 m; 1 m from the end a gain of 0.25 m is enough. While no path is
                // known the measure is infinite, fails this test and lets the timer run.
                if (measure < bestProgress_ - need) {
                    bestProgress_ = measure;
                    noProgressTime_ = 0.f;
                    recovery_ = Recovery::None;
                } else {
                    noProgressTime_ += dt;
                }
            }
            Recover(data);
            if (!Crowd::Agent(*this)) return; // a handler disabled the agent
            // Recover may have jumped the agent ahead, which gives it a new crowd slot and
            // position, so the old pointer and feet must not be used.
            ag = Crowd::Agent(*this);
            feet = V(ag->npos);
        }
    }
    WriteTransform(feet, V(ag->vel), dt);
}

// Climbs one stage per quarter of stuckTimeout without progress. With 4 s it replans after 1 s,
// steps aside after 2 s, tries to jump from 3 s on and reports at 4 s. Any progress seen in
// AfterCrowdUpdate resets both the stage and the timer.
void NavMeshAgent::Recover(NavMeshData& data) {
    const float step = stuckTimeout * 0.25f;
    if (noProgressTime_ >= stuckTimeout) {
        Report(data);
    } else if (recovery_ == Recovery::None && noProgressTime_ >= step) {
        recovery_ = Recovery::Replanned;
        RequestMove(data, true);
    } else if (recovery_ == Recovery::Replanned && noProgressTime_ >= 2.f * step) {
        recovery_ = Recovery::Nudged;
        Nudge(data);
    } else if (recovery_ == Recovery::Nudged && noProgressTime_ >= 3.f * step && nudgeLeft_ <= 0.f) {
        // Tried every frame until the report: a jam may open a free point any moment.
        if (WarpAhead(data)) recovery_ = Recovery::Warped;
    }
}

// Sends the agent sideways for a moment to loosen a jam. When it gives up early the stage stays
// Nudged, so Recover moves on to the jump.
void NavMeshAgent::Nudge(NavMeshData& data) {
    const dtCrowdAgent* ag = data.crowd()->getAgent(crowdIndex_);
    Vector3 ahead = ag->ncorners > 0 ? V(ag->cornerVerts) - V(ag->npos) : destination_ - V(ag->npos);
    ahead = Flat(ahead);
    // Too short to give a direction; normalizing it would divide by nearly zero.
    if (glm::length(ahead) < 1e-3f) return;
    ahead = glm::normalize(ahead);
    // Ahead turned by a quarter on the ground plane: (1, 0, 0) gives (0, 0, 1).
    Vector3 side(-ahead.z, 0.f, ahead.x);
    // Away from the nearest neighbour when there is one; else each nudge tries the other side.
    if (ag->nneis > 0) {
        // Detour keeps the neighbours sorted by distance, so the first is the nearest. The side is
        // flipped when it would lead towards that neighbour.
        const dtCrowdAgent* n = data.crowd()->getAgent(ag->neis[0].idx);
        if (n && glm::dot(side, Flat(V(ag->npos) - V(n->npos))) < 0.f) side = -side;
    } else {
        side *= static_cast<float>(nudgeSide_);
        nudgeSide_ = -nudgeSide_;
    }
    const Vector3 vel = side * (std::max(speed, 0.f) * kNudgeSpeed);
    // This replaces the move target with a plain velocity; AfterCrowdUpdate requests the target
    // again when nudgeLeft_ runs out.
    if (!data.crowd()->requestMoveVelocity(crowdIndex_, &vel.x)) return;
    // Never longer than one recovery stage: a timeout of 1 s gives 0.25 s instead of 0.5 s.
    nudgeLeft_ = std::min(kNudgeSeconds, stuckTimeout * 0.25f);
}

// Jumps along a freshly computed path, at most recoverWarpDistance far, to a point clear of other
// crowd members. False when there is no such point or the agent cannot rejoin; a distance of 0
// turns jumping off.
bool NavMeshAgent::WarpAhead(NavMeshData& data) {
    // An agent that leaves its transform alone is not moved behind its owner's back.
    if (!(recoverWarpDistance > 0.f) || !updatePosition) return false;
    const dtCrowdAgent* ag = data.crowd()->getAgent(crowdIndex_);
    const Vector3 from = V(ag->npos);
    NavMeshPath path;
    if (!NavMesh::CalculatePath(from, destination_, areaMask, path) || path.corners.size() < 2) return false;
    // The first free point past the first agent or obstacle standing on the path within reach; with
    // none on it, the first point a body width on.
    const float r = ag->params.radius;
    // For a radius of 0.5 this is 1.05 m, so on a long first segment the sample at 1.2 m is the
    // first that can be chosen.
    const float minAhead = 2.f * r + kWarpClearance;
    float travelled = 0.f;
    bool blocked = false, haveFirst = false;
    Vector3 first(0.f), target(0.f);
    bool found = false;
    for (size_t i = 1; i < path.corners.size() && !found; ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        const float len = glm::distance(a, b);
        // A segment of zero length is skipped here, which also keeps t / len below from dividing
        // by zero.
        for (float t = 0.f; t < len && !found; t += kWarpSampleStep) {
            const float at = travelled + t;
            if (at > recoverWarpDistance) break;
            const Vector3 p = a + (b - a) * (t / len);
            const bool free = Crowd::IsFree(data, crowdIndex_, p, r);
            // Someone overlapping the start is not yet standing in the way; only beyond the
            // agent's own radius does a taken point count as a blocker.
            if (!free && at > r) blocked = true;
            if (!free || at < minAhead) continue;
            if (blocked) {
                target = p;
                found = true;
            } else if (!haveFirst) {
                // Only remembered: the walk goes on, as a blocker further along would make a point
                // behind it the better choice.
                first = p;
                haveFirst = true;
            }
        }
        travelled += len;
        if (travelled > recoverWarpDistance) break;
    }
    if (!found && !haveFirst) return false;
    if (!found) target = first;
    data.crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    transform()->setPosition(target + Vector3(0.f, baseOffset, 0.f));
    // Set here as well as in Join, so that a failed rejoin does not leave an old position behind.
    written_ = transform()->position();
    const bool wasRequested = hasDestination_;
    // With a destination set, Join would make a fresh request and clear the progress timer, and an
    // agent jumping in a lasting jam would never be reported.
    hasDestination_ = false; // rejoin without a request; the trip goes on below
    const bool joined = Join(data, generation_);
    hasDestination_ = wasRequested;
    if (joined) RequestMove(data, true);
    return joined;
}

// Ends the trip as stuck. State and crowd are settled before the handlers run, because a handler
// may set a new destination or disable the agent, and nothing after it may undo that.
void NavMeshAgent::Report(NavMeshData& data) {
    recovery_ = Recovery::Reported;
    stuck_ = true;
    nudgeLeft_ = 0.f;
    Halt(data);
    Debug::LogWarning("NavMeshAgent: " + gameObject()->name() + " makes no progress and stops");
    stuck.Invoke(this);
}

void NavMeshAgent::WriteTransform(const Vector3& feet, const Vector3& vel, float dt) {
    Transform* t = transform();
    if (updatePosition) {
        // Remembered so that the next BeforeCrowdUpdate can tell this move from one made by other
        // code.
        written_ = feet + Vector3(0.f, baseOffset, 0.f);
        t->setPosition(written_);
    }
    const Vector3 dir = Flat(vel);
    // Below 0.05 m/s the direction is mostly jitter, so the agent keeps its heading.
    if (updateRotation && dt > 0.f && glm::length(dir) > 0.05f) {
        const Quaternion want = math::LookRotation(glm::normalize(dir));
        const Quaternion have = t->rotation();
        // A quaternion and its negative are the same rotation, so the sign is dropped to get the
        // shorter turn. The limit of 1 keeps rounding from making acos return NaN.
        const float cosHalf = std::min(1.f, std::fabs(glm::dot(have, want)));
        const float angle = glm::degrees(2.f * std::acos(cosHalf));
        const float step = angularSpeed * dt;
        // Turns by at most angularSpeed * dt degrees. With 90 degrees to go, 120 degrees per
        // second and a 0.02 s frame, the step is 2.4 degrees and the blend about 0.027. Tiny
        // angles take the target directly, which avoids dividing by almost zero.
        t->setRotation(angle <= step || angle < 1e-3f ? want : math::Slerp(have, want, step / angle));
    }
}

} // namespace engine
