// The UI pass on the real gameplay scene, headless: a frame where nothing changed, and a full layout
// (forced by a screen-size change), with the HUD alone and with the store open.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/Records.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "bench/AllocationCounter.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Input is handled before the draw list is built, so the list reflects what that input changed.
void UIPass() {
    engine::UISystem::ProcessInput();
    engine::UISystem::BuildDrawList();
}

class GameplayUI {
public:
    // Policy acceptance and screen size are set before the load, so the scene's first frames
    // already see them. Ten frames then let it start up, and ten more follow the store button
    // press.
    explicit GameplayUI(bool storeOpen) {
        engine::Debug::SetEchoToStderr(false);
        char tmpl[] = "/tmp/pizzeria-ui-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        engine::Application::SetPersistentDataPath(dir_);
        Records::ResetAllForTests();
        PrivacyPolicyPanel::Accept();
        engine::Input::SetScreenSize({1280.f, 720.f});
        engine::SceneManager::LoadSceneNow("Gameplay");
        Frames(10);
        if (storeOpen) {
            engine::UISystem::Press("StoreCanvas/HUD/StoreButton");
            Frames(10);
        }
    }
    // Undoes process-wide state, since other benchmarks run in the same process. The scene goes
    // first, while the records and folder it used still exist.
    ~GameplayUI() {
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        engine::UISystem::Reset();
        Records::ResetAllForTests();
        PrivacyPolicyPanel::ResetForTests();
        std::filesystem::remove_all(dir_);
        engine::Debug::SetEchoToStderr(true);
    }
    // Runs whole frames, game loop first and UI pass second; the benchmarks below time the UI pass
    // without the game loop.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::PlayerLoop::RunFrame(1.0 / 60.0);
            UIPass();
        }
    }

private:
    std::string dir_;
};

void BM_UIPassUnchanged(benchmark::State& state) {
    GameplayUI scene(state.range(0) != 0);
    // Takes up work still pending from the set-up, so it falls outside both the timing and the
    // allocation count.
    UIPass();
    // Counts this thread only; allocations made by other threads do not show.
    const uint64_t before = bench::AllocationsOnThisThread();
    for (auto _ : state)
        UIPass();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationsOnThisThread() - before), benchmark::Counter::kAvgIterations);
    // A quad is two triangles, six indices: 600 indices give 100 quads. Without a draw list the
    // counter is left out.
    if (const engine::UIDrawList* list = engine::UISystem::drawList())
        state.counters["quads"] = static_cast<double>(list->indices.size() / 6);
}
BENCHMARK(BM_UIPassUnchanged)->ArgName("store")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UIRelayout(benchmark::State& state) {
    GameplayUI scene(state.range(0) != 0);
    bool wide = false;
    for (auto _ : state) {
        // The constructor left the width at 1280, so the first pass sees 1281 and each later one a
        // size different from the last.
        wide = !wide;
        engine::Input::SetScreenSize({wide ? 1281.f : 1280.f, 720.f});
        UIPass();
    }
    // The screen size outlives this benchmark, so the usual one is put back.
    engine::Input::SetScreenSize({1280.f, 720.f});
}
BENCHMARK(BM_UIRelayout)->ArgName("store")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
