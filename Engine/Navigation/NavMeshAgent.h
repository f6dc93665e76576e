#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavMeshPath.h"
#include <limits>
#include <memory>

namespace engine {

class NavMeshData;

// Walks its object over the navigation mesh as a member of the mesh's crowd, steering around other
// agents and moving obstacles. Its colliders count as moving (kinematic) for triggers. An agent that
// gets no closer to its destination recovers step by step, a quarter of stuckTimeout apart: it plans
// its path again, steps aside, then (from three quarters on, as soon as there is one) jumps ahead
// along its path to the nearest free point past what blocks it. Still without progress after
// stuckTimeout seconds it stops, sets isStuck and raises `stuck`. Progress restarts the ladder.
class NavMeshAgent : public Component {
public:
    enum class ObstacleAvoidance { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };
    // The furthest recovery step taken since the agent last made progress.
    enum class Recovery { None = 0, Replanned = 1, Nudged = 2, Warped = 3, Reported = 4 };

    float speed = 3.5f;           // m/s
    float acceleration = 8.f;     // m/s^2
    float angularSpeed = 120.f;   // deg/s
    float stoppingDistance = 0.f; // arrives this far from the destination
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;     // the object's pivot above the agent's feet
    int avoidancePriority = 50; // 0 (most important) to 99; less important agents give way more
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::High;
    bool updatePosition = true; // writes the simulated position to the transform
    bool updateRotation = true; // turns the transform towards the walking direction
    float stuckTimeout = 3.f;   // seconds without progress before the agent gives up
    float stuckProgress = 0.1f; // metres closer that count as progress
    // Farthest jump ahead along the path when recovering (0: never; nor without updatePosition).
    float recoverWarpDistance = 3.f;
    int areaMask = -1; // areas it may walk, bit per area (NavMesh::kAllAreas)

    // Sets the destination: the mesh point nearest `target`. False, logged, when the agent is not on
    // a mesh or `target` is not near one; the current path is kept then.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once and clears its path.
    bool Warp(const Vector3& position);
    // Path from the agent's position to `target`, without following it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped) { isStopped_ = stopped; }
    // A destination is set and its path is still being computed.
    bool pathPending() const;
    // A destination is set (reached or not) and not reset.
    bool hasPath() const { return hasDestination_ && !pathPending(); }
    NavMeshPathStatus pathStatus() const;
    // Along the path to its end; infinity while the path is pending, 0 without a destination.
    float remainingDistance() const;
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 desiredVelocity() const;
    // The simulated position (feet on the mesh).
    Vector3 nextPosition() const;
    // The next corner of the path the agent walks to; its destination when no corner is known.
    Vector3 steeringTarget() const;
    bool isOnNavMesh() const;
    bool isStuck() const { return stuck_; }
    // Seconds since the agent last got closer to its destination.
    float timeWithoutProgress() const { return noProgressTime_; }
    Recovery recovery() const { return recovery_; }

    Event<NavMeshAgent*> stuck;

    NavMeshAgent();
    ~NavMeshAgent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

    // Called by NavMesh around each crowd step.
    void BeforeCrowdUpdate(NavMeshData& data, int generation);
    void AfterCrowdUpdate(NavMeshData& data, float dt);
    void LeaveCrowd();

private:
    struct Crowd; // the Detour side, in the .cpp
    friend struct Crowd;

    bool Join(NavMeshData& data, int generation);
    // keepProgress: the same trip asked again (recovering), not a new one.
    void RequestMove(NavMeshData& data, bool keepProgress = false);
    void Halt(NavMeshData& data);
    void Recover(NavMeshData& data);
    void Nudge(NavMeshData& data);
    bool WarpAhead(NavMeshData& data);
    void Report(NavMeshData& data);
    void WriteTransform(const Vector3& feet, const Vector3& vel, float dt);

    std::unique_ptr<Crowd> crowd_;
    int crowdIndex_ = -1;
    int generation_ = -1;
    bool hasDestination_ = false;
    bool moveRequested_ = false; // sent to the crowd
    bool pathKnown_ = false;     // the crowd has had a path for the current request
    bool replanned_ = false;     // the crowd searched again since the last measure
    bool arrived_ = false;
    bool isStopped_ = false;
    bool stuck_ = false;
    Vector3 destination_{0.f};
    float remaining_ = 0.f;
    float bestProgress_ = std::numeric_limits<float>::infinity();
    float noProgressTime_ = 0.f;
    Vector3 written_{0.f};
    Recovery recovery_ = Recovery::None;
    float nudgeLeft_ = 0.f; // seconds of stepping aside still to go
    int nudgeSide_ = 1;
    bool warnedOffMesh_ = false;
    bool warnedFull_ = false;
};

} // namespace engine
