#pragma once
#include "Engine/Core/Math.h"
#include <limits>

namespace engine {
class NavMeshAgent;
}

// Reachability test for an agent.
struct ExtensionNavMesh {
    // A complete path from the agent to `point` exists, ending within `reach` of it (horizontally);
    // logged either way.
    static bool PathIsReachable(const engine::NavMeshAgent* agent, const engine::Vector3& point,
                                float reach = std::numeric_limits<float>::infinity());
};
