/*
 * Times one fixed physics step in a populated scene. The scene struct resets the clock and the
 * global physics world, creates its objects and steps the world until it has settled, all before
 * the timed loop starts. Each iteration then moves the player, steps the same world and casts four
 * rays from the player's eye. The counters at the end show what state the scene was in when timing
 * stopped.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterMover.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {
// A shop-sized scene: floor, walls and ~300 static boxes, 50 boxes at rest, 30 triggers and the player.
struct ShopScene {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench", 0);
    // Borrowed, like the pointers in bodies: they refer to components of objects created through
    // scene, so use them only while scene is alive.
    CharacterMover* player = nullptr;
    std::vector<Rigidbody*> bodies;

    GameObject* Box(Vector3 pos, Vector3 size, int layer, bool trigger = false) {
        auto* g = scene->CreateGameObject("Box");
        g->setLayer(layer);
        g->transform()->setPosition(pos);
        auto* b = g->AddComponent<BoxCollider>();
        b->setSize(size);
        b->setIsTrigger(trigger);
        return g;
    }

    ShopScene() {
        Time::Reset();
        PhysicsWorld::Reset();
        const int storage = LayerMask::NameToLayer("MovableStorage");
        Box({0, -0.5f, 0}, {30, 1, 30}, LayerMask::NameToLayer("Floor"));
        for (int i = 0; i < 300; ++i) {
            // 20 columns 1.3 apart and 15 rows 1.7 apart: x runs from -13 to 11.7 and z from -13
            // to 10.8, inside the 30 by 30 floor.
            const float x = -13.f + static_cast<float>(i % 20) * 1.3f;
            const float z = -13.f + static_cast<float>(i / 20) * 1.7f;
            Box({x, 0.5f, z}, {0.8f, 1.f, 0.6f}, i % 3 == 0 ? storage : 0);
        }
        for (int i = 0; i < 50; ++i) {
            // Starts half a static column and half a row in (-13 + 0.65, -13 + 0.85) and advances
            // two at a time, so each loose box lands in a gap between static ones and does not
            // overlap them.
            const float x = -12.35f + static_cast<float>(i % 10) * 2.6f;
            const float z = -12.15f + static_cast<float>(i / 10) * 3.4f;
            auto* g = Box({x, 0.15f, z}, {0.3f, 0.3f, 0.3f}, LayerMask::NameToLayer("PizzaContainer"));
            bodies.push_back(g->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < 30; ++i)
            Box({-12.f + static_cast<float>(i) * 0.8f, 1.f, 14.f}, {0.6f, 2.f, 0.6f}, 0, true);
        auto* p = scene->CreateGameObject("Player");
        p->setLayer(LayerMask::NameToLayer("Player"));
        // z = 14 is the trigger row, and x = 0 is the centre of trigger 15 (-12 + 15 * 0.8), so
        // the player starts inside a trigger.
        p->transform()->setPosition({0, 1.f, 14.f});
        player = p->AddComponent<CharacterMover>();
        player->setRadius(0.4f);
        player->setHeight(1.8f);
        // Let the boxes settle and fall asleep.
        for (int i = 0; i < 400; ++i)
            PhysicsWorld::Get().Step(Time::fixedDeltaTime());
    }
    ~ShopScene() {
        // Destroys the objects while the physics world they were used with still stands; left to
        // the member's own destructor, the scene would go after the reset.
        scene.reset();
        PhysicsWorld::Reset();
    }
};
} // namespace

// One fixed step as the game runs it: the player walks, the world steps, the hands aim a few rays.
static void BM_PhysicsFixedStep(benchmark::State& state) {
    ShopScene shop;
    const int mask = LayerMask::GetMask({"Default", "MovableStorage", "PizzaContainer"});
    float t = 0.f;
    for (auto _ : state) {
        t += Time::fixedDeltaTime();
        // The heading turns by half a radian per game second, so at speed 3 an unobstructed player
        // walks a circle of radius 6. The constant -5 keeps pushing it down onto the floor.
        const Vector3 dir(std::cos(t * 0.5f), 0.f, std::sin(t * 0.5f));
        shop.player->Move(Vector3(dir.x * 3.f, -5.f, dir.z * 3.f) * Time::fixedDeltaTime());
        PhysicsWorld::Get().Step(Time::fixedDeltaTime());
        RaycastHit hit;
        const Vector3 eye = shop.player->transform()->position() + Vector3(0, 0.7f, 0);
        for (int i = 0; i < 4; ++i) {
            // Slopes of -0.3, -0.4, -0.5 and -0.6 along the walking direction; the vectors are not
            // unit length.
            const Vector3 ray(dir.x, -0.3f - 0.1f * static_cast<float>(i), dir.z);
            benchmark::DoNotOptimize(Physics::Raycast(eye, ray, 5.f, mask, hit));
        }
    }
    int asleep = 0;
    for (auto* b : shop.bodies)
        asleep += b->IsSleeping() ? 1 : 0;
    state.counters["bodiesAsleep"] = asleep;
    // Depends on how many iterations ran, so compare it only between runs with equal counts.
    state.counters["playerX"] = shop.player->transform()->position().x;
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);
