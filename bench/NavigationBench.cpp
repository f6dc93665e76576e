#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {
// A 20 x 15 m shop: outer walls with a door, a counter, and 30 pieces of furniture in rows.
struct ShopFloor {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("navbench", 0);

    GameObject* Box(Vector3 pos, Vector3 size) {
        auto* g = scene->CreateGameObject("Box");
        g->transform()->setPosition(pos);
        g->AddComponent<BoxCollider>()->setSize(size);
        return g;
    }
    static Vector3 FurnitureAt(int i) {
        return {-7.5f + static_cast<float>(i % 6) * 3.f, 0.6f, -4.5f + static_cast<float>(i / 6) * 2.4f};
    }

    explicit ShopFloor(bool furnitureCarves) {
        Time::Reset();
        PhysicsWorld::Reset();
        NavMesh::Clear();
        Box({0, -0.5f, 0}, {20, 1, 15});
        Box({0, 1.5f, -7.4f}, {20, 3, 0.2f});
        Box({-9.9f, 1.5f, 0}, {0.2f, 3, 15});
        Box({9.9f, 1.5f, 0}, {0.2f, 3, 15});
        Box({-5.75f, 1.5f, 7.4f}, {8.5f, 3, 0.2f}); // door in the front wall at x in [-1.5, 1.5]
        Box({5.75f, 1.5f, 7.4f}, {8.5f, 3, 0.2f});
        Box({6.f, 0.5f, 4.5f}, {4, 1, 0.8f}); // counter
        for (int i = 0; i < 30; ++i) {
            if (furnitureCarves) {
                auto* g = scene->CreateGameObject("Rack");
                g->transform()->setPosition(FurnitureAt(i));
                g->AddComponent<NavMeshObstacle>()->size = {1.2f, 1.2f, 0.6f};
            } else {
                Box(FurnitureAt(i), {1.2f, 1.2f, 0.6f});
            }
        }
    }
    ~ShopFloor() {
        scene.reset();
        NavMesh::Clear();
        PhysicsWorld::Reset();
    }
};

// Aisle points between the furniture rows.
Vector3 AislePoint(int i) {
    return {-8.5f + static_cast<float>((i * 7) % 18), 0.f, -3.3f + static_cast<float>((i * 3) % 5) * 2.4f};
}
} // namespace

// Building the mesh from the shop's static colliders (30 pieces of furniture as geometry).
static void BM_NavMeshBuildShop(benchmark::State& state) {
    ShopFloor shop(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Build(*shop.scene));
}
BENCHMARK(BM_NavMeshBuildShop)->Unit(benchmark::kMillisecond);

// Building the bare shop and carving the 30 pieces in as obstacles, as the game does at load.
static void BM_NavMeshBuildShopCarved(benchmark::State& state) {
    ShopFloor shop(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Build(*shop.scene));
}
BENCHMARK(BM_NavMeshBuildShopCarved)->Unit(benchmark::kMillisecond);

// One frame of the crowd with 30 customers walking between aisle points; arrivals pick a new one.
static void BM_NavCrowdUpdate30(benchmark::State& state) {
    ShopFloor shop(true);
    NavMesh::Build(*shop.scene);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        auto* g = shop.scene->CreateGameObject("Customer");
        g->transform()->setPosition(AislePoint(i));
        auto* a = g->AddComponent<NavMeshAgent>();
        a->radius = 0.3f;
        a->speed = 2.f;
        a->stoppingDistance = 0.3f;
        agents.push_back(a);
    }
    NavMesh::Update(1.f / 60.f);
    int next = 30, arrivals = 0, stuck = 0;
    for (auto* a : agents)
        a->SetDestination(AislePoint(next++));
    for (auto _ : state) {
        NavMesh::Update(1.f / 60.f);
        for (auto* a : agents) {
            const bool arrived = !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
            if (a->isStuck() || arrived) {
                ++(a->isStuck() ? stuck : arrivals);
                a->SetDestination(AislePoint(next++));
            }
        }
    }
    state.counters["arrivals"] = arrivals;
    state.counters["stuck"] = stuck;
}
// A fixed minute of game time, so the counters compare between runs.
BENCHMARK(BM_NavCrowdUpdate30)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Moving one carved piece of furniture (pick up, set down elsewhere) and rebuilding the touched tiles.
static void BM_NavObstacleMove(benchmark::State& state) {
    ShopFloor shop(true);
    NavMesh::Build(*shop.scene);
    auto* piece = shop.scene->objects().back()->transform();
    int i = 0;
    for (auto _ : state) {
        piece->setPosition(ShopFloor::FurnitureAt(29) + Vector3((i++ % 2) ? 0.5f : 0.f, 0, 0));
        NavMesh::FlushObstacles();
    }
}
BENCHMARK(BM_NavObstacleMove)->Unit(benchmark::kMicrosecond);

// A 60 x 60 m floor given as a fine triangle mesh (180 000 triangles): finding each tile's triangles
// is the rasteriser's share of the work here.
static void BM_NavMeshBuildDenseFloor(benchmark::State& state) {
    Time::Reset();
    PhysicsWorld::Reset();
    NavMesh::Clear();
    auto scene = std::make_unique<Scene>("navbench-dense", 0);
    constexpr int kQuads = 300;
    constexpr float kSize = 60.f;
    std::vector<Vector3> verts;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= kQuads; ++z)
        for (int x = 0; x <= kQuads; ++x)
            verts.emplace_back(-kSize / 2 + kSize * static_cast<float>(x) / kQuads, 0.f,
                               -kSize / 2 + kSize * static_cast<float>(z) / kQuads);
    for (int z = 0; z < kQuads; ++z)
        for (int x = 0; x < kQuads; ++x) {
            const uint32_t i = static_cast<uint32_t>(z * (kQuads + 1) + x), n = kQuads + 1;
            // Counter-clockwise seen from above.
            indices.insert(indices.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
        }
    auto* g = scene->CreateGameObject("Floor");
    g->AddComponent<MeshCollider>()->SetMesh(std::move(verts), std::move(indices));
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Build(*scene));
    scene.reset();
    NavMesh::Clear();
    PhysicsWorld::Reset();
}
BENCHMARK(BM_NavMeshBuildDenseFloor)->Unit(benchmark::kMillisecond);
