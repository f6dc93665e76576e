#pragma once
#include "Engine/Physics/LayerMask.h"
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named kind of floor; paths through it cost `cost` per metre and agents may be kept out of it.
struct NavMeshAreaType {
    std::string name;
    float cost = 1.f;
};

// How the navigation mesh is voxelised and which colliders it is built from.
struct NavMeshBuildSettings {
    static constexpr int kMaxAreas = 16;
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
    int tileSize = 128;         // cells per tile side
    int maxObstacles = 256;     // carving obstacles at once
    int maxAgents = 64;         // crowd capacity
    float maxAgentRadius = 1.f; // largest agent radius the crowd accepts
    // Area 0 is "Walkable" (cost 1); areas[i] is area i + 1. Volumes mark the floor with them.
    std::vector<NavMeshAreaType> areas;

    // The area called `name`, -1 when there is none.
    int AreaFromName(std::string_view name) const;
    // Cost per metre of `area` (1 for unknown areas).
    float AreaCost(int area) const;

    // Reads the fields present in `j`; out-of-range values are clamped to something buildable.
    void Deserialize(const nlohmann::json& j);
    // Brings every value into a range the builder can work with.
    void Sanitize();
};

} // namespace engine
