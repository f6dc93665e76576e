/*
 * Asks an agent for a path to a point and accepts the point only when that path is complete and
 * ends close enough.
 */
#include "Game/Customers/ExtensionNavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Platform/Debug.h"

bool ExtensionNavMesh::PathIsReachable(const engine::NavMeshAgent* agent, const engine::Vector3& point,
                                       float reach) {
    // One path object reused by every test.
    static thread_local engine::NavMeshPath path;
    path.ClearCorners();
    // The end distance ignores height: an end 3 off in x and 4 off in z is 5 away, which passes a
    // reach of 5 but not 4. A path without corners skips this check.
    if (!agent || !agent->CalculatePath(point, path) ||
        path.status != engine::NavMeshPathStatus::PathComplete ||
        (!path.corners.empty() && glm::length(engine::Vector2(path.corners.back().x - point.x,
                                                              path.corners.back().z - point.z)) > reach)) {
        engine::Debug::LogError("Path Is Not Reachable!", agent);
        return false;
    }
    engine::Debug::Log("Valid Path Found!", agent);
    return true;
}
