#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavMeshBuildSettings.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Navigation/NavMeshPath.h"
#include <string_view>

namespace engine {

class Scene;
class NavMeshData;
class NavMeshGeometry;
class NavMeshAgent;
class NavMeshObstacle;

// The navigation world of the running scene: one mesh built from the scene's static walkable
// colliders, carved by obstacles, with one crowd that moves every agent. Queries on an unbuilt mesh
// find nothing.
class NavMesh {
public:
    // Area masks have one bit per area (1 << area); this one takes them all.
    static constexpr int kAllAreas = -1;

    // Builds from the static, non-trigger colliders of `scene` on `settings.layerMask` (walkable) and
    // `settings.blockingLayers` (blocking only), with the scene's area volumes, and makes it the
    // current mesh (the previous one is dropped). False, logged, when nothing walkable comes out.
    static bool Build(const Scene& scene, const NavMeshBuildSettings& settings = {});
    static bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    // Drops the mesh; agents leave the crowd, obstacles wait for the next mesh.
    static void Clear();
    static bool isBuilt();
    // Bumped by every Build and Clear, so agents and obstacles notice a new mesh.
    static int generation();
    static const NavMeshBuildSettings& settings();
    // The built mesh; its type is private to the engine's navigation.
    static NavMeshData* data();

    // The area called `name` in the current mesh's settings; -1 when there is none.
    static int GetAreaFromName(std::string_view name);
    // Cost per metre of walking `area` (at least 1); set on the current mesh.
    static float GetAreaCost(int area);
    static void SetAreaCost(int area, float cost);

    // Nearest point on the mesh, in one of the areas of `areaMask`, within `maxDistance` of `point`.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit,
                               int areaMask = kAllAreas);
    // Cheapest path between the mesh points nearest `from` and `to` over the areas of `areaMask`.
    // True for a complete or a partial path; the status tells which. A start off the mesh gives an
    // invalid path.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    // Walks the mesh surface from `from` towards `to`; true when an edge stops it (hit at the edge).
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);

    // Runs the obstacle changes, the tile rebuilds and the crowd step (the Update-phase system).
    static void Update(float dt);
    // Applies every obstacle change to the mesh at once (a build does this; frames spread the tile
    // rebuilds over a few frames when many obstacles change together).
    static void FlushObstacles();
    // Adds the Update-phase system (idempotent).
    static void Install();

    // How far from the mesh (horizontally, and twice that vertically) points still snap to it.
    static constexpr float kSnapDistance = 1.f;

    // Called by the components.
    static void Register(NavMeshAgent* agent);
    static void Unregister(NavMeshAgent* agent);
    static void Register(NavMeshObstacle* obstacle);
    static void Unregister(NavMeshObstacle* obstacle);
};

} // namespace engine
