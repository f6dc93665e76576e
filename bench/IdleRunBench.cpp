// Main-thread CPU of an idle headless run: the gameplay scene for 60 s of game time, as
// `pizzeria --headless --accept-policy --skip-intro --seconds 60` runs it. The time reported is the CPU
// time of the thread running the game (work moved to other threads, such as sound synthesis, is left
// out of it).
#include "App/Startup.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/WindowLoop.h"
#include "Game/DataSaving/Records.h"
#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_IdleHeadlessRunMainThread(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    for (auto _ : state) {
        char tmpl[] = "/tmp/pizzeria-idle-XXXXXX";
        const std::string dir = ::mkdtemp(tmpl);
        Records::ResetAllForTests();
        app::Options o;
        o.headless = true;
        o.acceptPolicy = true;
        o.skipIntro = true;
        o.seed = 1;
        o.dataDir = dir;
        engine::RunOptions run;
        run.headless = true;
        run.maxSeconds = 60;
        const double start = ThreadCpuSeconds();
        app::StartGame(o, engine::Application::contentPath());
        engine::RunHeadless(run);
        app::StopGame();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        std::filesystem::remove_all(dir);
    }
    engine::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_IdleHeadlessRunMainThread)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
