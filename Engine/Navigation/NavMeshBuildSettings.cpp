/*
 * Loads the navigation build settings from JSON and forces them into ranges the builder can use.
 * Deserialize writes over the current values and ends in Sanitize, so loaded values obey the same
 * limits as values set in code and then sanitised. Area numbers come from positions in `areas`, a
 * rule both lookups share.
 */
#include "Engine/Navigation/NavMeshBuildSettings.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Math.h"
#include <algorithm>

namespace engine {

namespace {
// std::clamp would hand a NaN straight back, so a value that is not finite takes the fallback
// instead of a bound.
float Clamped(float v, float lo, float hi, float fallback) {
    if (!math::IsFinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}
} // namespace

void NavMeshBuildSettings::Deserialize(const nlohmann::json& j) {
    fields::Read(j, "layerMask", layerMask);
    fields::Read(j, "blockingLayers", blockingLayers);
    fields::Read(j, "agentRadius", agentRadius);
    fields::Read(j, "agentHeight", agentHeight);
    fields::Read(j, "agentClimb", agentClimb);
    fields::Read(j, "agentSlope", agentSlope);
    fields::Read(j, "cellSize", cellSize);
    fields::Read(j, "cellHeight", cellHeight);
    fields::Read(j, "tileSize", tileSize);
    fields::Read(j, "maxObstacles", maxObstacles);
    fields::Read(j, "maxAgents", maxAgents);
    fields::Read(j, "maxAgentRadius", maxAgentRadius);
    // A list in the JSON replaces the old one. Entries without a name take no number: "Mud", an
    // unnamed entry and "Ice" give Mud 1 and Ice 2.
    if (auto it = j.find("areas"); it != j.end() && it->is_array()) {
        areas.clear();
        for (const auto& a : *it) {
            NavMeshAreaType t;
            if (!a.is_object() || !fields::Read(a, "name", t.name) || t.name.empty()) continue;
            fields::Read(a, "cost", t.cost);
            areas.push_back(std::move(t));
        }
    }
    Sanitize();
}

void NavMeshBuildSettings::Sanitize() {
    const NavMeshBuildSettings d;
    cellSize = Clamped(cellSize, 0.02f, 1.f, d.cellSize);
    cellHeight = Clamped(cellHeight, 0.02f, 1.f, d.cellHeight);
    agentRadius = Clamped(agentRadius, 0.f, 5.f, d.agentRadius);
    // The lower bound is the cellHeight clamped above, and agentClimb is bounded by this result,
    // so the order matters.
    agentHeight = Clamped(agentHeight, cellHeight, 10.f, d.agentHeight);
    agentClimb = Clamped(agentClimb, 0.f, agentHeight, d.agentClimb);
    agentSlope = Clamped(agentSlope, 0.f, 89.f, d.agentSlope);
    // A tile plus its border must fit the tile cache's 8-bit layer size.
    tileSize = std::clamp(tileSize, 16, 128);
    maxObstacles = std::clamp(maxObstacles, 1, 4096);
    maxAgents = std::clamp(maxAgents, 1, 256);
    maxAgentRadius = Clamped(maxAgentRadius, 0.05f, 5.f, d.maxAgentRadius);
    // Area 0 is built in, which leaves numbers 1 to 15 for named areas.
    if (areas.size() > static_cast<size_t>(kMaxAreas - 1)) areas.resize(kMaxAreas - 1);
    // Detour's search needs costs of at least 1 per metre to stay admissible.
    for (NavMeshAreaType& a : areas)
        a.cost = Clamped(a.cost, 1.f, 1000.f, 1.f);
}

int NavMeshBuildSettings::AreaFromName(std::string_view name) const {
    if (name == "Walkable") return 0;
    // With duplicate names the first one wins.
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].name == name) return static_cast<int>(i) + 1;
    return -1;
}

float NavMeshBuildSettings::AreaCost(int area) const {
    if (area < 1 || area > static_cast<int>(areas.size())) return 1.f;
    return areas[static_cast<size_t>(area - 1)].cost;
}

} // namespace engine
