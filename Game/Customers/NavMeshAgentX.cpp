/*
 * Halts an agent that is following a path, dropping its remaining speed too.
 */
#include "Game/Customers/NavMeshAgentX.h"
#include "Engine/Navigation/NavMeshAgent.h"

void NavMeshAgentX::StopX(engine::NavMeshAgent* agent) {
    if (!agent || !agent->hasPath()) return;
    agent->ResetPath();
    agent->setVelocity(engine::Vector3(0.f));
}
