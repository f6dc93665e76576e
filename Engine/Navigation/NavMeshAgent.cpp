#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Platform/Debug.h"
#include <DetourCommon.h>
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
constexpr int kMaxCorners = 64;

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}
Vector3 Flat(const Vector3& v) {
    return {v.x, 0.f, v.z};
}
} // namespace

NavMeshAgent::~NavMeshAgent() {
    NavMesh::Unregister(this);
}

void NavMeshAgent::OnEnable() {
    NavMesh::Register(this);
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    NavMesh::Unregister(this);
}

void NavMeshAgent::Deserialize(const nlohmann::json& f, LoadContext&) {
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
    readPositive("stuckTimeout", stuckTimeout, 0.1f, 600.f);
    readPositive("stuckProgress", stuckProgress, 0.f, 10.f);
    if (fields::Read(f, "avoidancePriority", avoidancePriority))
        avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    int a = static_cast<int>(obstacleAvoidance);
    if (fields::Read(f, "obstacleAvoidanceType", a))
        obstacleAvoidance = static_cast<ObstacleAvoidance>(std::clamp(a, 0, 4));
    fields::Read(f, "updatePosition", updatePosition);
    fields::Read(f, "updateRotation", updateRotation);
    fields::Read(f, "isStopped", isStopped_);
}

const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    NavMeshData* data = NavMesh::data();
    if (crowdIndex_ < 0 || !data || generation_ != NavMesh::generation()) return nullptr;
    const dtCrowdAgent* ag = data->crowd()->getAgent(crowdIndex_);
    return ag && ag->active ? ag : nullptr;
}

bool NavMeshAgent::isOnNavMesh() const {
    return crowdAgent() != nullptr;
}

dtCrowdAgentParams NavMeshAgent::MakeParams(const NavMeshData& data) const {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = std::clamp(radius, 0.01f, data.settings().maxAgentRadius);
    p.height = std::max(height, 0.01f);
    p.maxAcceleration = std::max(acceleration, 0.f);
    p.maxSpeed = isStopped_ ? 0.f : std::max(speed, 0.f);
    p.collisionQueryRange = p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (obstacleAvoidance != ObstacleAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(obstacleAvoidance) - 1);
        // Less important agents (higher numbers) keep more distance.
        p.separationWeight = 1.f + 2.f * static_cast<float>(std::clamp(avoidancePriority, 0, 99)) / 99.f;
    }
    p.queryFilterType = 0;
    return p;
}

bool NavMeshAgent::Join(NavMeshData& data, int generation) {
    if (generation_ != generation) {
        crowdIndex_ = -1; // that crowd is gone
        generation_ = generation;
    }
    if (crowdIndex_ >= 0) return true;
    const Vector3 feet = transform()->position() - Vector3(0.f, baseOffset, 0.f);
    Vector3 onMesh;
    const Vector3 ext(NavMesh::kSnapDistance, 2.f * NavMesh::kSnapDistance, NavMesh::kSnapDistance);
    if (!data.FindNearest(feet, ext, onMesh)) {
        if (!warnedOffMesh_)
            Debug::LogWarning("NavMeshAgent: " + gameObject()->name() + " is not on the navigation mesh");
        warnedOffMesh_ = true;
        return false;
    }
    sentParams_ = MakeParams(data);
    crowdIndex_ = data.crowd()->addAgent(&onMesh.x, &sentParams_);
    if (crowdIndex_ < 0) {
        if (!warnedFull_)
            Debug::LogWarning("NavMeshAgent: the crowd is full; " + gameObject()->name() + " waits");
        warnedFull_ = true;
        return false;
    }
    warnedOffMesh_ = warnedFull_ = false;
    if (updatePosition) {
        written_ = onMesh + Vector3(0.f, baseOffset, 0.f);
        transform()->setPosition(written_);
    } else {
        written_ = transform()->position();
    }
    if (hasDestination_ && !arrived_ && !stuck_) RequestMove(data);
    return true;
}

void NavMeshAgent::RequestMove(NavMeshData& data) {
    Vector3 onMesh;
    const Vector3 ext(NavMesh::kSnapDistance, 2.f * NavMesh::kSnapDistance, NavMesh::kSnapDistance);
    const dtPolyRef ref = data.FindNearest(destination_, ext, onMesh);
    if (!ref || !data.crowd()->requestMoveTarget(crowdIndex_, ref, &onMesh.x)) {
        moveRequested_ = false;
        return;
    }
    moveRequested_ = true;
    pathKnown_ = replanned_ = false;
    // A new request starts a new progress baseline.
    bestProgress_ = std::numeric_limits<float>::infinity();
    noProgressTime_ = 0.f;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshData* data = NavMesh::data();
    if (!data || !isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshAgent: SetDestination needs an active agent on a navigation mesh");
        return false;
    }
    if (!Join(*data, NavMesh::generation())) return false;
    NavMeshHit hit;
    if (!math::IsFinite(target) || !NavMesh::SamplePosition(target, NavMesh::kSnapDistance, hit)) {
        Debug::LogWarning("NavMeshAgent: destination of " + gameObject()->name() +
                          " is not near the navigation mesh");
        return false;
    }
    destination_ = hit.position;
    hasDestination_ = true;
    arrived_ = stuck_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    RequestMove(*data);
    return moveRequested_;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = moveRequested_ = arrived_ = stuck_ = false;
    remaining_ = 0.f;
    noProgressTime_ = 0.f;
    if (crowdAgent()) NavMesh::data()->crowd()->resetMoveTarget(crowdIndex_);
}

void NavMeshAgent::LeaveCrowd() {
    if (crowdAgent()) NavMesh::data()->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshHit hit;
    if (!math::IsFinite(position) || !NavMesh::SamplePosition(position, NavMesh::kSnapDistance, hit)) {
        Debug::LogWarning("NavMeshAgent: cannot warp " + gameObject()->name() + " off the navigation mesh");
        return false;
    }
    ResetPath();
    LeaveCrowd();
    transform()->setPosition(hit.position + Vector3(0.f, baseOffset, 0.f));
    if (isActiveAndEnabled()) return Join(*NavMesh::data(), NavMesh::generation());
    return true;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    const dtCrowdAgent* ag = crowdAgent();
    const Vector3 from = ag ? V(ag->npos) : transform()->position() - Vector3(0.f, baseOffset, 0.f);
    return NavMesh::CalculatePath(from, target, path);
}

bool NavMeshAgent::pathPending() const {
    // The crowd's later searches (it replans now and then) follow the known path meanwhile.
    if (!hasDestination_ || arrived_ || stuck_ || pathKnown_) return false;
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasDestination_) return NavMeshPathStatus::PathInvalid;
    if (arrived_) return NavMeshPathStatus::PathComplete;
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    if (!pathKnown_) return NavMeshPathStatus::PathPartial;
    return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.f;
    if (pathPending()) return std::numeric_limits<float>::infinity();
    return remaining_;
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? V(ag->vel) : Vector3(0.f);
}

void NavMeshAgent::setVelocity(const Vector3& v) {
    if (!crowdAgent() || !math::IsFinite(v)) return;
    dtCrowdAgent* ag = NavMesh::data()->crowd()->getEditableAgent(crowdIndex_);
    dtVcopy(ag->vel, &v.x);
    dtVcopy(ag->nvel, &v.x);
    dtVcopy(ag->dvel, &v.x);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? V(ag->dvel) : Vector3(0.f);
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? V(ag->npos) : transform()->position() - Vector3(0.f, baseOffset, 0.f);
}

void NavMeshAgent::BeforeCrowdUpdate(NavMeshData& data, int generation) {
    if (!Join(data, generation)) return;
    // Someone else moved the object: carry on from there.
    if (updatePosition && glm::distance(transform()->position(), written_) > kTeleportEpsilon) {
        data.crowd()->removeAgent(crowdIndex_);
        crowdIndex_ = -1;
        if (!Join(data, generation)) return;
    }
    const dtCrowdAgentParams p = MakeParams(data);
    if (std::memcmp(&p, &sentParams_, sizeof p) != 0) {
        sentParams_ = p;
        data.crowd()->updateAgentParameters(crowdIndex_, &sentParams_);
    }
}

float NavMeshAgent::PathLength(NavMeshData& data, const dtCrowdAgent& ag) const {
    const dtPathCorridor& corridor = ag.corridor;
    if (corridor.getPathCount() <= 0) return glm::distance(V(ag.npos), V(ag.targetPos));
    float corners[kMaxCorners * 3];
    int n = 0;
    data.query()->findStraightPath(ag.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                   corners, nullptr, nullptr, &n, kMaxCorners);
    float len = 0.f;
    Vector3 prev = V(ag.npos);
    for (int i = 0; i < n; ++i) {
        const Vector3 c = V(corners + i * 3);
        len += glm::distance(prev, c);
        prev = c;
    }
    // Corners beyond the buffer: the straight rest.
    len += glm::distance(prev, V(corridor.getTarget()));
    return len;
}

void NavMeshAgent::Halt(NavMeshData& data) {
    data.crowd()->resetMoveTarget(crowdIndex_);
    dtCrowdAgent* ag = data.crowd()->getEditableAgent(crowdIndex_);
    dtVset(ag->vel, 0.f, 0.f, 0.f);
    dtVset(ag->nvel, 0.f, 0.f, 0.f);
    dtVset(ag->dvel, 0.f, 0.f, 0.f);
    moveRequested_ = false;
}

void NavMeshAgent::AfterCrowdUpdate(NavMeshData& data, float dt) {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return;
    Vector3 feet = V(ag->npos);

    if (hasDestination_ && !stuck_) {
        if (arrived_) {
            remaining_ = glm::distance(feet, destination_);
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID || pathKnown_) {
            pathKnown_ = true;
            remaining_ = PathLength(data, *ag);
            if (!ag->partial && remaining_ <= std::max(stoppingDistance, kArriveEpsilon)) {
                arrived_ = true;
                Halt(data);
            }
        }
        if (!arrived_ && !isStopped_ && dt > 0.f) {
            // Progress towards the destination itself, so the end of a partial path is no progress.
            float measure = std::numeric_limits<float>::infinity();
            if (pathKnown_) measure = remaining_ + glm::distance(V(ag->targetPos), destination_);
            if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
                replanned_ = true;
            } else if (replanned_) {
                // A new path that is longer (a detour round a new obstacle) starts a new baseline.
                replanned_ = false;
                if (measure > bestProgress_) bestProgress_ = measure;
            }
            if (measure < bestProgress_ - stuckProgress) {
                bestProgress_ = measure;
                noProgressTime_ = 0.f;
            } else {
                noProgressTime_ += dt;
            }
            if (noProgressTime_ >= stuckTimeout) {
                stuck_ = true;
                Halt(data);
                Debug::LogWarning("NavMeshAgent: " + gameObject()->name() + " makes no progress and stops");
                stuck.Invoke(this);
                if (!crowdAgent()) return; // a handler disabled the agent
                ag = crowdAgent();
                feet = V(ag->npos);
            }
        }
    }
    WriteTransform(feet, V(ag->vel), dt);
}

void NavMeshAgent::WriteTransform(const Vector3& feet, const Vector3& vel, float dt) {
    Transform* t = transform();
    if (updatePosition) {
        written_ = feet + Vector3(0.f, baseOffset, 0.f);
        t->setPosition(written_);
    }
    const Vector3 dir = Flat(vel);
    if (updateRotation && dt > 0.f && glm::length(dir) > 0.05f) {
        const Quaternion want = math::LookRotation(glm::normalize(dir));
        const Quaternion have = t->rotation();
        const float cosHalf = std::min(1.f, std::fabs(glm::dot(have, want)));
        const float angle = glm::degrees(2.f * std::acos(cosHalf));
        const float step = angularSpeed * dt;
        t->setRotation(angle <= step || angle < 1e-3f ? want : math::Slerp(have, want, step / angle));
    }
}

} // namespace engine
