#pragma once

namespace engine {
class NavMeshAgent;
}

// Helpers around the navigation agent.
struct NavMeshAgentX {
    // Clears the agent's path and velocity; an agent without a path is left alone.
    static void StopX(engine::NavMeshAgent* agent);
};
