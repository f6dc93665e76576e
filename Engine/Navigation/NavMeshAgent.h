#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavMeshPath.h"
#include <DetourCrowd.h>
#include <limits>

namespace engine {

class NavMeshData;

// Walks its object over the navigation mesh as a member of the mesh's crowd, steering around other
// agents. An agent that gets no closer to its destination for `stuckTimeout` seconds stops, sets
// isStuck and raises `stuck`.
class NavMeshAgent : public Component {
public:
    enum class ObstacleAvoidance { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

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
    bool isOnNavMesh() const;
    bool isStuck() const { return stuck_; }
    // Seconds since the agent last got closer to its destination.
    float timeWithoutProgress() const { return noProgressTime_; }

    Event<NavMeshAgent*> stuck;

    ~NavMeshAgent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

    // Called by NavMesh around each crowd step.
    void BeforeCrowdUpdate(NavMeshData& data, int generation);
    void AfterCrowdUpdate(NavMeshData& data, float dt);
    void LeaveCrowd();

private:
    const dtCrowdAgent* crowdAgent() const;
    bool Join(NavMeshData& data, int generation);
    void RequestMove(NavMeshData& data);
    dtCrowdAgentParams MakeParams(const NavMeshData& data) const;
    float PathLength(NavMeshData& data, const dtCrowdAgent& ag) const;
    void Halt(NavMeshData& data);
    void WriteTransform(const Vector3& feet, const Vector3& vel, float dt);

    int crowdIndex_ = -1;
    int generation_ = -1;
    dtCrowdAgentParams sentParams_{};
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
    bool warnedOffMesh_ = false;
    bool warnedFull_ = false;
};

} // namespace engine
