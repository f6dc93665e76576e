/*
 * Builds small walkable scenes for the navigation tests. A test adds its boxes, calls Build to
 * bake them into a mesh, then places agents and runs frames until something holds. Order matters,
 * because a box added after Build is not in the mesh until the next bake. Build settings can be
 * changed up to that call.
 */
#pragma once
#include "../Support/EngineFixture.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"

// A 20 x 10 m floor centred on the origin, and a wall along x = 0 with a gap at z in [2, 4].
class NavFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PhysicsWorld::Reset();
        engine::NavMesh::Clear();
        scene = &EmptyScene("Nav");
        // The box is 1 m high and centred at -0.5, so its top, the walking surface, is at y = 0.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 10});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::NavMesh::Clear();
        engine::PhysicsWorld::Reset();
    }

    engine::GameObject* Box(const char* name, engine::Vector3 pos, engine::Vector3 size) {
        auto* g = scene->CreateGameObject(name);
        g->transform()->setPosition(pos);
        g->AddComponent<engine::BoxCollider>()->setSize(size);
        return g;
    }
    void WallWithGap() {
        // This wall covers z from -5 to 2 and the other z from 4 to 5, so together they reach both
        // edges of the floor and leave only the gap.
        Box("WallSouth", {0, 1, -1.5f}, {0.4f, 2, 7});
        Box("WallNorth", {0, 1, 4.5f}, {0.4f, 2, 1});
    }
    // The assertion leaves just this helper when the bake fails; the calling test goes on.
    void Build() { ASSERT_TRUE(engine::NavMesh::Build(*scene, settings)); }

    engine::NavMeshAgent* Agent(const char* name, engine::Vector3 pos, float radius = 0.3f) {
        auto* g = scene->CreateGameObject(name);
        g->transform()->setPosition(pos);
        auto* a = g->AddComponent<engine::NavMeshAgent>();
        a->radius = radius;
        a->speed = 3.f;
        return a;
    }
    engine::NavMeshObstacle* Obstacle(engine::Vector3 pos, engine::Vector3 size) {
        auto* g = scene->CreateGameObject("Obstacle");
        g->transform()->setPosition(pos);
        auto* o = g->AddComponent<engine::NavMeshObstacle>();
        o->size = size;
        return o;
    }
    // Runs frames until `done` holds or `seconds` of game time pass; true if it held.
    template <class F> bool RunUntil(F done, float seconds) {
        // One frame counts as 1/60 s, so 0.5 s gives 30 frames. The condition is tested after each
        // frame, never before the first, and may therefore collect data as it goes.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // Height is left out, so a pivot above or below the mesh does not count as distance.
    static float Flat(engine::Vector3 a, engine::Vector3 b) {
        return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
    }

    engine::Scene* scene = nullptr;
    engine::NavMeshBuildSettings settings;
};
