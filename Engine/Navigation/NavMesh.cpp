/*
 * Owns the navigation mesh of the current engine context, answers queries on it and drives the
 * crowd each frame. A build or clear goes through Replace, which swaps the mesh, raises generation
 * and detaches agents and obstacles from the old one. For a new mesh, Install hooks Update into
 * the player loop: obstacle cuts are synced first, agents and obstacles feed the crowd, the crowd
 * steps, and agents take the result.
 */
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Platform/Debug.h"
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

namespace {
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Tile rebuilds per frame (one tile each); the rest carry over to the next frame.
constexpr int kTilePassesPerFrame = 16;
// Enough to finish any backlog of a full tile cache.
constexpr int kTilePassesFlush = 1 << 16;

struct State : EngineContext::Subsystem {
    std::unique_ptr<NavMeshData> data;
    int generation = 0;
    int systemId = 0;
    NavMeshBuildSettings defaults;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<unsigned int> pendingRemovals; // cuts of obstacles that left, for the current mesh
    void Shutdown() override;
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Navigation);
}

template <class T> void Erase(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

Vector3 SnapExtents() {
    return {NavMesh::kSnapDistance, 2.f * NavMesh::kSnapDistance, NavMesh::kSnapDistance};
}

void Replace(std::unique_ptr<NavMeshData> data) {
    // Agents leave while the old mesh data still exists; the assignment below destroys it.
    for (NavMeshAgent* a : S().agents)
        a->LeaveCrowd();
    S().data = std::move(data);
    ++S().generation;
    // These cuts belonged to the old mesh, so their refs mean nothing in the new one.
    S().pendingRemovals.clear();
    for (NavMeshObstacle* o : S().obstacles) {
        o->LeaveCrowd();
        o->ForgetCarve();
    }
    if (S().data) {
        NavMesh::Install();
        // Works the registered obstacles into the new mesh at once instead of spreading the tile
        // rebuilds over the coming frames.
        NavMesh::FlushObstacles();
    }
}
} // namespace

bool NavMesh::Build(const Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshGeometry geometry;
    geometry.AddScene(scene, settings.layerMask, settings.blockingLayers);
    NavMeshBuildSettings sane = settings;
    sane.Sanitize();
    geometry.AddVolumes(scene, sane);
    return Build(geometry, settings);
}

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    auto data = NavMeshData::Build(geometry, settings);
    if (!data) {
        // A failed build also drops the previous mesh, so isBuilt turns false and queries fail
        // instead of using stale ground.
        Replace(nullptr);
        return false;
    }
    Replace(std::move(data));
    return true;
}

void NavMesh::Clear() {
    Replace(nullptr);
}

namespace {
void State::Shutdown() {
    NavMesh::Clear();
    if (systemId) PlayerLoop::RemoveSystem(systemId);
    systemId = 0;
}
} // namespace

bool NavMesh::isBuilt() {
    return S().data != nullptr;
}
int NavMesh::generation() {
    return S().generation;
}
NavMeshData* NavMesh::data() {
    return S().data.get();
}
// With a mesh present the reference points into its data, so do not hold it across a build or
// clear.
const NavMeshBuildSettings& NavMesh::settings() {
    return S().data ? S().data->settings() : S().defaults;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    return settings().AreaFromName(name);
}

float NavMesh::GetAreaCost(int area) {
    return S().data ? S().data->AreaCost(area) : settings().AreaCost(area);
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (S().data) S().data->SetAreaCost(area, cost);
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* d = data();
    if (!d || !math::IsFinite(point) || !(maxDistance >= 0.f)) return false;
    maxDistance = std::min(maxDistance, 1000.f);
    Vector3 nearest;
    const dtQueryFilter filter = d->Filter(areaMask);
    const dtPolyRef ref = d->FindNearest(point, Vector3(maxDistance), nearest, &filter);
    if (!ref) return false;
    const float dist = glm::distance(point, nearest);
    // The search covers a box, whose corners lie outside the sphere: with maxDistance 2, a point
    // off by 1.5 on each axis is inside the box but about 2.6 away.
    if (dist > maxDistance) return false;
    hit.position = nearest;
    hit.normal = math::Up;
    hit.distance = dist;
    hit.polygon = ref;
    // One bit per area: area 3 gives mask 8, and a negative area counts as area 0, mask 1.
    hit.mask = 1 << std::max(d->AreaOf(ref), 0);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    return CalculatePath(from, to, kAllAreas, path);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavMeshData* d = data();
    if (!d || !math::IsFinite(from) || !math::IsFinite(to)) return false;
    const dtQueryFilter filter = d->Filter(areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = d->FindNearest(from, SnapExtents(), start, &filter);
    const dtPolyRef endRef = d->FindNearest(to, SnapExtents(), end, &filter);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        d->query()->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // Detour still returns a route towards the target when it is cut off or the buffer fills up,
    // so the last polygon has to be compared to learn whether the target was reached.
    const bool partial = polys[npolys - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (polys[npolys - 1] != endRef) {
        // End at the reachable point nearest the target.
        d->query()->closestPointOnPoly(polys[npolys - 1], &end.x, &end.x, nullptr);
    }
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(d->query()->findStraightPath(&start.x, &end.x, polys, npolys, corners, nullptr,
                                                    nullptr, &ncorners, kMaxCorners)) ||
        ncorners == 0)
        return false;
    for (int i = 0; i < ncorners; ++i)
        path.corners.push_back(V(corners + i * 3));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// True means the line was blocked. False covers both a clear line and a query that could not run,
// for instance with no mesh near the start; in the second case hit keeps its default values.
bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    NavMeshData* d = data();
    if (!d || !math::IsFinite(from) || !math::IsFinite(to)) return false;
    Vector3 start;
    const dtPolyRef startRef = d->FindNearest(from, SnapExtents(), start);
    if (!startRef) return false;
    float t = 0.f;
    float normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(d->query()->raycast(startRef, &start.x, &to.x, &d->filter(), &t, normal, polys,
                                           &npolys, kMaxPathPolys)))
        return false;
    // Detour sets t to the largest float when the ray reaches its end; otherwise t is the fraction
    // travelled, so 0.25 on an 8-unit line stops 2 units in.
    const bool blocked = t <= 1.f;
    const float f = blocked ? t : 1.f;
    // The ray ignores height, so the point keeps the start's height until the last polygon crossed
    // supplies its own.
    hit.position = start + (Vector3(to.x, start.y, to.z) - start) * f;
    if (npolys > 0) {
        float h = hit.position.y;
        if (dtStatusSucceed(d->query()->getPolyHeight(polys[npolys - 1], &hit.position.x, &h)))
            hit.position.y = h;
        hit.polygon = polys[npolys - 1];
    }
    hit.normal = V(normal);
    hit.distance = glm::distance(start, hit.position);
    hit.hit = blocked;
    return blocked;
}

namespace {
void SyncObstacles(int tilePasses) {
    State& s = S();
    NavMeshData* d = s.data.get();
    if (!d) return;
    std::vector<unsigned int> keep;
    // Removals come before new cuts, and a refused one is kept for the next pass.
    for (unsigned int ref : s.pendingRemovals)
        if (!d->RemoveObstacle(ref)) keep.push_back(ref);
    s.pendingRemovals = std::move(keep);
    // A copy made of references that are tested before use, so the loop holds up if a call changes
    // the registered list.
    std::vector<Ref<NavMeshObstacle>> obstacles(s.obstacles.begin(), s.obstacles.end());
    for (auto& o : obstacles)
        if (o) o->SyncCarve(*d, s.generation);
    d->UpdateTileCache(tilePasses);
}
} // namespace

void NavMesh::FlushObstacles() {
    SyncObstacles(kTilePassesFlush);
}

void NavMesh::Update(float dt) {
    State& s = S();
    if (!s.data) return;
    SyncObstacles(kTilePassesPerFrame);
    NavMeshData& d = *s.data;
    std::vector<Ref<NavMeshAgent>> agents(s.agents.begin(), s.agents.end());
    for (auto& a : agents)
        if (a && a->isActiveAndEnabled()) a->BeforeCrowdUpdate(d, s.generation);
    std::vector<Ref<NavMeshObstacle>> obstacles(s.obstacles.begin(), s.obstacles.end());
    // An earlier call may have replaced the mesh. The pointer is compared before d is used, since
    // d would then refer to destroyed data.
    for (auto& o : obstacles)
        if (o && s.data.get() == &d) o->SyncCrowd(d, s.generation, dt);
    // With time stopped (dt 0) the crowd does not step, but the agents' update below still runs.
    if (dt > 0.f && math::IsFinite(dt) && s.data.get() == &d) d.crowd()->update(dt, nullptr);
    for (auto& a : agents)
        if (a && a->isActiveAndEnabled() && s.data.get() == &d) a->AfterCrowdUpdate(d, dt);
}

void NavMesh::Install() {
    State& s = S();
    // Repeated builds share one system; HasSystem covers a player loop that has dropped it in the
    // meantime.
    if (s.systemId && PlayerLoop::HasSystem(s.systemId)) return;
    s.systemId = PlayerLoop::AddSystem(PlayerLoop::Phase::Update, PlayerLoop::Priority::Navigation,
                                       [] { NavMesh::Update(Time::deltaTime()); });
}

void NavMesh::Register(NavMeshAgent* agent) {
    // A second registration is ignored, otherwise the agent would be updated twice per frame.
    if (std::find(S().agents.begin(), S().agents.end(), agent) == S().agents.end())
        S().agents.push_back(agent);
}

void NavMesh::Unregister(NavMeshAgent* agent) {
    agent->LeaveCrowd();
    Erase(S().agents, agent);
}

void NavMesh::Register(NavMeshObstacle* obstacle) {
    if (std::find(S().obstacles.begin(), S().obstacles.end(), obstacle) == S().obstacles.end())
        S().obstacles.push_back(obstacle);
}

void NavMesh::Unregister(NavMeshObstacle* obstacle) {
    obstacle->LeaveCrowd();
    // A ref of 0 means there is no cut to take back. A refused removal goes to pendingRemovals,
    // which SyncObstacles retries, because the obstacle leaves the list below and is no longer
    // synced itself.
    if (const unsigned int ref = obstacle->TakeCarve(S().generation); ref && S().data)
        if (!S().data->RemoveObstacle(ref)) S().pendingRemovals.push_back(ref);
    Erase(S().obstacles, obstacle);
}

namespace detail {
SubsystemPtr MakeNavigationState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
