// An idle frame of the real gameplay scene, headless: time and heap allocations per frame.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/Records.h"
#include "bench/AllocationCounter.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Loads the gameplay scene on an empty temporary data folder, lets it settle, then steps it
// without input while counting frames and allocations. The data path is set and the records and
// resource cache are cleared before the load, so the scene doesn't start from an earlier
// benchmark's state. Teardown undoes the global changes for whatever runs next.
void BM_GameplayIdleFrame(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    char tmpl[] = "/tmp/pizzeria-idle-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    engine::Application::SetPersistentDataPath(dir);
    Records::ResetAllForTests();
    engine::Resources::ClearCache();
    engine::SceneManager::LoadSceneNow("Gameplay");
    for (int i = 0; i < 120; ++i)
        engine::PlayerLoop::RunFrame(1.0 / 60.0);

    // Read after the settling frames, so loading isn't counted. Allocations made on other threads
    // don't show up in the difference.
    const std::uint64_t before = bench::AllocationsOnThisThread();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
        ++frames;
    }
    const std::uint64_t allocations = bench::AllocationsOnThisThread() - before;
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["objects"] = static_cast<double>(engine::SceneManager::activeScene()->objects().size());

    engine::SceneManager::Shutdown();
    engine::RoutineScheduler::Get().Clear();
    engine::Time::Reset();
    // The folder goes last, after the scene that uses it has shut down.
    std::filesystem::remove_all(dir);
    engine::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_GameplayIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
