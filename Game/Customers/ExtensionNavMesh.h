#pragma once
#include "Engine/Core/Math.h"

namespace engine {
class NavMeshAgent;
}

// Reachability test for an agent.
struct ExtensionNavMesh {
    // A complete path from the agent to `point` exists; logged either way.
    static bool PathIsReachable(const engine::NavMeshAgent* agent, const engine::Vector3& point);
};
