/*
 * Gives each world test a clean start and end by resetting the process-wide scene, routine, time,
 * prefs and privacy panel state around the base record fixture. Tests write saves first, then load
 * gameplay and step frames by hand. The physics variant also installs a new physics world and
 * accepts the policy.
 */
#pragma once
#include "../DataSaving/RecordFixture.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Prefs.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"

// The real gameplay content, headless, in a temp data folder.
class WorldTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        // Prefs are read again only after the base set-up has run, and once more after the base
        // tear-down.
        engine::Prefs::Reload();
        PrivacyPolicyPanel::ResetForTests();
    }
    void TearDown() override {
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        PrivacyPolicyPanel::ResetForTests();
        RecordTest::TearDown();
        engine::Prefs::Reload();
    }

    void AcceptPolicy() { PrivacyPolicyPanel::Accept(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
    // Runs frames until the active scene has the given name; false after `maxFrames`.
    bool RunUntilScene(const std::string& name, int maxFrames) {
        // The scene is checked before each frame and once after the last, so a limit of 2 means
        // three checks around two frames, and 0 only checks.
        for (int i = 0; i < maxFrames; ++i) {
            if (auto* s = engine::SceneManager::activeScene(); s && s->name() == name) return true;
            Frames(1);
        }
        auto* s = engine::SceneManager::activeScene();
        return s && s->name() == name;
    }
    engine::Scene* LoadGameplay() {
        engine::Scene* s = engine::SceneManager::LoadSceneNow("Gameplay");
        Frames(1);
        return s;
    }
};

// The gameplay content with a fresh physics world installed and the privacy policy accepted.
class PhysicalWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::PhysicsWorld::Reset();
        engine::PhysicsWorld::Install();
        // This must follow the base set-up, which resets the panel.
        AcceptPolicy();
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::PhysicsWorld::Reset();
    }
};
