// The real shop's navigation: 30 customers walking between points of its mesh for two minutes of game
// time, and building the mesh.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/Records.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr int kAgents = 30;
constexpr float kGameSeconds = 120.f;
constexpr float kFrameStep = 1.f / 60.f;

// Mesh points on a 1 m grid over the shop and the pavement that a path from the street reaches.
std::vector<Vector3> ShopPoints() {
    std::vector<Vector3> points;
    const Vector3 street(1.6f, 0.f, 9.5f);
    // 18 rows by 14 columns, 252 candidates. Halves are exact in float, so the last row and column
    // are included.
    for (float z = -6.5f; z <= 10.5f; z += 1.f)
        for (float x = -6.5f; x <= 6.5f; x += 1.f) {
            NavMeshHit hit;
            // Keeps a candidate only if the mesh lies within 0.25 of it; from here on the point on
            // the mesh is used, not the grid point.
            if (!NavMesh::SamplePosition({x, 0.f, z}, 0.25f, hit)) continue;
            NavMeshPath path;
            // A partial path does not count, so spots on parts of the mesh cut off from the street
            // are dropped and agents are not sent there.
            if (NavMesh::CalculatePath(street, hit.position, path) &&
                path.status == NavMeshPathStatus::PathComplete)
                points.push_back(hit.position);
        }
    return points;
}

// Loads the gameplay scene on a fresh data folder; its first frame builds the navigation mesh.
struct Gameplay {
    std::string dir;
    // Borrowed from SceneManager and invalid after its Shutdown. Both benchmarks check it for null
    // before use.
    Scene* scene = nullptr;
    Gameplay() {
        Debug::SetEchoToStderr(false);
        char tmpl[] = "/tmp/pizzeria-nav-XXXXXX";
        dir = ::mkdtemp(tmpl);
        Application::SetPersistentDataPath(dir);
        // Records and cached resources are process-wide, so what an earlier benchmark left is
        // cleared before the scene loads.
        Records::ResetAllForTests();
        Resources::ClearCache();
        scene = SceneManager::LoadSceneNow("Gameplay");
        PlayerLoop::RunFrame(1.0 / 60.0);
    }
    ~Gameplay() {
        // The scene goes down before the routines are cleared and its data folder is deleted.
        SceneManager::Shutdown();
        RoutineScheduler::Get().Clear();
        Time::Reset();
        std::filesystem::remove_all(dir);
        Debug::SetEchoToStderr(true);
    }
};

// A small generator with a fixed seed, so the same points are drawn on every platform. The
// arithmetic wraps modulo 2^32, and the shift drops the low bits, which repeat with short periods
// in such a generator. The first call leaves s = 87628868, shifted 342300, so Next(11) returns 2.
// n must not be zero.
struct NavLcg {
    uint32_t s = 12345u;
    size_t Next(size_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    }
};
} // namespace

static void BM_NavCrowdShop30(benchmark::State& state) {
    Gameplay game;
    Scene* scene = game.scene;
    const std::vector<Vector3> points = ShopPoints();
    // Also guarantees a non-empty list for the modulo in Next.
    if (!scene || !NavMesh::isBuilt() || points.size() < 10) {
        state.SkipWithError("the shop's navigation mesh is missing");
        return;
    }
    long long arrivals = 0, stuck = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Seeded anew in each iteration, so the spawn points and first destinations repeat.
        NavLcg rng;
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < kAgents; ++i) {
            auto* g = scene->CreateGameObject("Customer");
            g->transform()->setPosition(points[rng.Next(points.size())]);
            auto* a = g->AddComponent<NavMeshAgent>();
            a->radius = 0.3f;
            a->speed = 2.f;
            a->stoppingDistance = 0.3f;
            agents.push_back(a);
        }
        NavMesh::Update(kFrameStep);
        for (auto* a : agents)
            a->SetDestination(points[rng.Next(points.size())]);
        state.ResumeTiming();
        // About 7200 updates, each followed by a check of all 30 agents.
        for (int f = 0; f < static_cast<int>(kGameSeconds / kFrameStep); ++f) {
            NavMesh::Update(kFrameStep);
            for (auto* a : agents) {
                // The distance is read only once no path is pending, so an agent still waiting for
                // its route is not taken as arrived.
                const bool arrived = !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
                if (!a->isStuck() && !arrived) continue;
                // An agent both stuck and arrived counts as stuck; either way it gets a new
                // destination, which keeps the crowd moving for the whole run.
                ++(a->isStuck() ? stuck : arrivals);
                a->SetDestination(points[rng.Next(points.size())]);
            }
        }
        state.PauseTiming();
        for (auto* a : agents)
            scene->Destroy(a->gameObject());
        // Carries out the queued destroys now, so the next iteration does not start with this
        // crowd still in the scene.
        scene->FlushDestroys();
        state.ResumeTiming();
    }
    // Averaged over the iterations: arrivals per two-minute run.
    state.counters["arrivals"] =
        benchmark::Counter(static_cast<double>(arrivals), benchmark::Counter::kAvgIterations);
    state.counters["stuck"] =
        benchmark::Counter(static_cast<double>(stuck), benchmark::Counter::kAvgIterations);
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_NavCrowdShop30)->Unit(benchmark::kMillisecond)->Iterations(3);

// Building the shop's mesh from its colliders, as the scene does when it loads.
static void BM_NavMeshBuildRealShop(benchmark::State& state) {
    Gameplay game;
    // Null both when the scene failed to load and when it holds no surface, so one check covers
    // the two.
    auto* surface = game.scene ? game.scene->FindObjectOfType<NavMeshSurface>() : nullptr;
    if (!surface) {
        state.SkipWithError("the shop has no navigation surface");
        return;
    }
    // The mesh was already built in the constructor's first frame; this rebuilds it with the same
    // settings each time.
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Build(*game.scene, surface->settings));
}
BENCHMARK(BM_NavMeshBuildRealShop)->Unit(benchmark::kMillisecond);
