#pragma once
#include "Engine/Physics/LayerMask.h"
#include <nlohmann/json_fwd.hpp>

namespace engine {

// How the navigation mesh is voxelised and which colliders it is built from.
struct NavMeshBuildSettings {
    // Layers whose static, non-trigger colliders make up the walkable geometry.
    LayerMask layerMask = LayerMask::kEverything;
    // Layers whose colliders block but are never walked on (counters, shelves, walls): no mesh
    // grows on their tops. Taken in addition to layerMask.
    LayerMask blockingLayers = 0;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.3f;    // tallest step an agent walks up
    float agentSlope = 45.f;    // steepest walkable slope, degrees
    float cellSize = 0.1f;      // horizontal voxel size
    float cellHeight = 0.1f;    // vertical voxel size
    int tileSize = 64;          // cells per tile side
    int maxObstacles = 256;     // carving obstacles at once
    int maxAgents = 64;         // crowd capacity
    float maxAgentRadius = 1.f; // largest agent radius the crowd accepts

    // Reads the fields present in `j`; out-of-range values are clamped to something buildable.
    void Deserialize(const nlohmann::json& j);
    // Brings every value into a range the builder can work with.
    void Sanitize();
};

} // namespace engine
