#pragma once
#include "../World/WorldFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Input.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UISystem.h"
#include "Game/Player/FirstPersonController.h"
#include "Game/Player/PlayerManager.h"

// The real gameplay scene with physics and the UI running, input fed frame by frame.
class PlayerWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::PlayerLoop::Reset();
        engine::PhysicsWorld::Reset();
        engine::PhysicsWorld::Install();
        engine::Input::Reset();
        engine::Input::SetScreenSize({1280.f, 720.f});
        engine::UISystem::Reset();
        engine::UISystem::Install();
        AcceptPolicy();
        ASSERT_TRUE(LoadGameplay());
        TakePlayer();
        ASSERT_TRUE(fpc);
        ASSERT_TRUE(eyes);
        Frame(10); // land on the floor, settings applied
    }
    void TearDown() override {
        engine::Tween::Clear();
        engine::UISystem::Uninstall();
        engine::UISystem::Reset();
        WorldTest::TearDown();
        engine::PlayerLoop::Reset();
        engine::PhysicsWorld::Reset();
        engine::Input::Reset();
    }

    // One frame each; `feed` runs after the input of the frame was aged, before the frame.
    void Frame(int n = 1, const std::function<void()>& feed = {}) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            if (feed) feed();
            engine::PlayerLoop::RunFrame(1.0 / 60.0);
        }
    }
    void Look(float x, float y) {
        Frame(1, [&] {
            engine::Input::AddAxisDelta("Mouse X", x);
            engine::Input::AddAxisDelta("Mouse Y", y);
        });
    }
    // Frames until `cond` holds; false after `max`.
    bool FramesUntil(const std::function<bool()>& cond, int max) {
        for (int i = 0; i < max; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // The gameplay scene started again from the files, as a new process would: what is loaded is
    // forgotten (pending saves are written first only by a caller that flushes).
    void RestartFromDisk() {
        engine::Tween::Clear();
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        ResetAllRecords();
        engine::PhysicsWorld::Reset();
        engine::PhysicsWorld::Install();
        engine::UISystem::Reset();
        engine::UISystem::Install();
        ASSERT_TRUE(LoadGameplay());
        TakePlayer();
        Frame(10);
    }
    // The loaded scene's player, its controller, body and eyes.
    void TakePlayer() {
        pm = PlayerManager::instance();
        ASSERT_TRUE(pm);
        fpc = pm->firstPersonControllerScript.get();
        body = pm->transform();
        eyes = pm->playerCameraTransform();
    }
    // A returning player's shop: the tutorial a fresh data folder starts with is over, and its panels
    // no longer hold the screen.
    void SkipTutorial() {
        EndTutorial();
        Frame(2);
    }
    // A bare object placed in the scene (a turn target or a station view).
    engine::Transform* Marker(const char* name, engine::Vector3 pos, engine::Vector3 euler = {0, 0, 0}) {
        engine::GameObject* g = engine::SceneManager::activeScene()->CreateGameObject(name);
        g->transform()->setPosition(pos);
        g->transform()->setEulerAngles(euler);
        return g->transform();
    }
    // Stands the player at `stand` and points the view at `point`.
    void AimAt(engine::Vector3 stand, engine::Vector3 point) {
        body->setPosition(stand);
        engine::Transform* target = Marker("AimTarget", point);
        pm->RotatePlayer(0.f, target, 0.f);
        engine::Destroy(target->gameObject());
        Frame(3);
    }
    // The widget at `path` is on screen.
    static bool Shown(const char* path) {
        engine::GameObject* g = engine::UISystem::Find(path);
        return g && g->activeInHierarchy();
    }
    // Heading of the body in degrees: 0 faces +Z, 90 faces +X.
    float Yaw() const {
        const engine::Vector3 f = body->forward();
        return engine::math::Wrap360(glm::degrees(std::atan2(f.x, f.z)));
    }
    // Camera pitch in degrees, positive looking down.
    float Pitch() const {
        const engine::Vector3 f = eyes->forward();
        return glm::degrees(std::asin(std::clamp(-f.y, -1.f, 1.f)));
    }
    void Face(float yaw) {
        fpc->setEnabled(false);
        body->setEulerAngles({0, yaw, 0});
        fpc->setEnabled(true);
    }

    PlayerManager* pm = nullptr;
    FirstPersonController* fpc = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* eyes = nullptr;
};
