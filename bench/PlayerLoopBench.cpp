// Dispatch cost of the player loop's systems: a frame with no scene objects and many cheap systems.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

void BM_PlayerLoopSystems(benchmark::State& state) {
    SceneManager::Shutdown();
    PlayerLoop::Reset();
    Time::Reset();
    const int n = static_cast<int>(state.range(0));
    long long calls = 0;
    const PlayerLoop::Phase phases[] = {PlayerLoop::Phase::Input,  PlayerLoop::Phase::Update,
                                        PlayerLoop::Phase::Tweens, PlayerLoop::Phase::LateUpdate,
                                        PlayerLoop::Phase::UI,     PlayerLoop::Phase::EndOfFrame};
    // Since 3 divides 6, the systems added to one phase all share a priority: offset 0 for Input,
    // 1 for Update, 2 for Tweens, and so on. With n = 12 each phase gets two of them.
    for (int i = 0; i < n; ++i)
        PlayerLoop::AddSystem(phases[i % 6], PlayerLoop::Priority::Default + i % 3, [&calls] { ++calls; });
    for (auto _ : state)
        PlayerLoop::RunFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(calls);
    // The systems hold a reference to the local calls, so they must be gone before this function
    // returns.
    PlayerLoop::Reset();
}
BENCHMARK(BM_PlayerLoopSystems)->Arg(12)->Arg(120)->Unit(benchmark::kMicrosecond);

} // namespace
