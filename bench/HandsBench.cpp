// One physics step of the hands in the real shop: the aim ray, the carry-state rules and the hover
// calls, with the player looking at the default heated rack.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/Records.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>

// Places the player in front of the rack and times the hands' fixed step alone, called directly
// instead of through the player loop. Nothing else advances between iterations, so each one
// repeats the step from the same player pose.
static void BM_HandsAimStep(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    char tmpl[] = "/tmp/pizzeria-hands-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    engine::Application::SetPersistentDataPath(dir);
    Records::ResetAllForTests();
    engine::PhysicsWorld::Install();
    engine::SceneManager::LoadSceneNow("Gameplay");
    // The player and hands are looked up only after these frames have brought the scene up.
    for (int i = 0; i < 10; ++i)
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    PlayerManager* pm = PlayerManager::instance();
    PlayerHands* hands = PlayerHands::instance();
    if (!pm || !hands) {
        state.SkipWithError("no player in the gameplay scene");
        return;
    }
    pm->transform()->setPosition({4.23f, 0.f, -3.2f});
    pm->transform()->setEulerAngles({0.f, 180.f, 0.f});
    // One full frame after the teleport lets the rest of the scene catch up with the new pose
    // before aiming is timed.
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    for (auto _ : state)
        hands->FixedUpdate();
    engine::SceneManager::Shutdown();
    engine::RoutineScheduler::Get().Clear();
    engine::Time::Reset();
    Records::ResetAllForTests();
    std::filesystem::remove_all(dir);
    engine::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_HandsAimStep)->Unit(benchmark::kMicrosecond);
