/*
 * Gives physics tests a scene, helpers that place boxes in it, and a way to advance the
 * simulation. SetUp resets time and the physics world before it creates the scene; Step then runs
 * pending destroys and the world's step by hand.
 */
#pragma once
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include <gtest/gtest.h>
#include <memory>

// A scene of hand-built objects and a fresh physics world, stepped at the fixed step.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::PhysicsWorld::Reset();
        scene = std::make_unique<engine::Scene>("physics", 0);
    }
    void TearDown() override {
        // The scene goes first, so its objects are destroyed while the world they were made in
        // still exists.
        scene.reset();
        engine::PhysicsWorld::Reset();
    }

    engine::GameObject* Box(const char* name, engine::Vector3 pos, engine::Vector3 size, int layer = 0,
                            bool trigger = false) {
        auto* g = scene->CreateGameObject(name);
        g->setLayer(layer);
        g->transform()->setPosition(pos);
        auto* b = g->AddComponent<engine::BoxCollider>();
        b->setSize(size);
        b->setIsTrigger(trigger);
        return g;
    }
    engine::Rigidbody* DynamicBox(const char* name, engine::Vector3 pos,
                                  engine::Vector3 size = {0.5f, 0.5f, 0.5f}) {
        return Box(name, pos, size)->AddComponent<engine::Rigidbody>();
    }
    // Centred at -0.5 and 1 thick, so the walkable top is at y = 0.
    engine::GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Destroyed objects are removed first, so they take no part in the step that follows.
            scene->FlushDestroys();
            engine::PhysicsWorld::Get().Step(engine::Time::fixedDeltaTime());
        }
    }

    std::unique_ptr<engine::Scene> scene;
};
