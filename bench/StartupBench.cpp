// Start to the first gameplay frame, in process and headless, on a fresh data folder and on a
// restored large shop.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/Records.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void ResetRecords() {
    Records::ResetAllForTests();
}

std::string TempDir() {
    // mkdtemp overwrites the X's in place, so this has to be a writable array. The returned
    // pointer leads into it, and the conversion to std::string copies the name before the array
    // goes away.
    char tmpl[] = "/tmp/pizzeria-startup-XXXXXX";
    return ::mkdtemp(tmpl);
}

// 20 racks, 10 fridges, 8 ovens, 10 tables.
void WriteLargeShop(const std::string& dir) {
    // Yields two JSON members without surrounding braces, so the caller can put more fields beside
    // them. pose(0.8f, -5.6f) begins "Position":{"x":0.800000,"y":0,"z":-5.600000}.
    auto pose = [](float x, float z) {
        return "\"Position\":{\"x\":" + std::to_string(x) + ",\"y\":0,\"z\":" + std::to_string(z) +
               "},\"Rotation\":{\"x\":0,\"y\":180,\"z\":0}";
    };
    std::string racks, fridges, ovens, tables;
    // The comma goes before every element but the first, which leaves no trailing comma in the
    // array.
    for (int i = 0; i < 20; ++i)
        racks += std::string(i ? "," : "").append("{") + pose(i * 0.8f, -5.6f) + "}";
    for (int i = 0; i < 10; ++i)
        fridges += std::string(i ? "," : "").append("{") + pose(-4.f, i * 0.9f) + "}";
    // Oven types 14 to 21, one of each, at x from -1 down to -8.
    for (int i = 0; i < 8; ++i)
        ovens += std::string(i ? "," : "").append("{\"OvenType\":") + std::to_string(14 + i) + "," +
                 pose(-1.f - i, -5.f) + ",\"Capacity\":4,\"SpeedMultiplier\":20}";
    for (int i = 0; i < 10; ++i)
        tables += std::string(i ? "," : "").append("{") + pose(3.f, i * 1.5f) + "}";
    // Written only for the large shop; a new game starts from an empty folder, without this flag
    // set.
    engine::fs::WriteFileAtomic(dir + "/EconomyData.json", R"({"isTutorial":false})");
    engine::fs::WriteFileAtomic(dir + "/HeatedRacksData.json", "{\"HeatedRacks\":[" + racks + "]}");
    engine::fs::WriteFileAtomic(dir + "/RefrigeratorsData.json", "{\"Refrigerators\":[" + fridges + "]}");
    engine::fs::WriteFileAtomic(dir + "/BakingOvensData.json", "{\"BakingOvens\":[" + ovens + "]}");
    engine::fs::WriteFileAtomic(dir + "/DiningTablesData.json", "{\"Tables\":[" + tables + "]}");
}

// Shared body of the two benchmarks below; only the contents of the data folder differ.
void FirstGameplayFrame(benchmark::State& state, bool largeShop) {
    engine::Debug::SetEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = TempDir();
        if (largeShop) WriteLargeShop(dir);
        // The path is set before the records are reset and the scene loads, so that this
        // iteration's folder is the one in use.
        engine::Application::SetPersistentDataPath(dir);
        ResetRecords();
        // Makes the timed load fetch its resources anew instead of reusing those of the previous
        // iteration.
        engine::Resources::ClearCache();
        state.ResumeTiming();

        // Only the scene load and one frame are timed.
        engine::SceneManager::LoadSceneNow("Gameplay");
        engine::PlayerLoop::RunFrame(1.0 / 60.0);

        state.PauseTiming();
        // Shuts the scene down before deleting the folder it ran on, and resets the clock for the
        // next iteration.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    engine::Debug::SetEchoToStderr(true);
}

void BM_FirstGameplayFrame_NewGame(benchmark::State& s) {
    FirstGameplayFrame(s, false);
}
void BM_FirstGameplayFrame_LargeShop(benchmark::State& s) {
    FirstGameplayFrame(s, true);
}

// The whole process: start, first gameplay frame, exit.
void BM_ProcessToFirstGameplayFrame(benchmark::State& state) {
    // One folder serves all the runs, so a later run finds whatever an earlier one left there.
    const std::string dir = TempDir();
    // Output is discarded to keep it out of the benchmark report. The measured time includes the
    // shell that std::system starts.
    const std::string cmd = std::string(PIZZERIA_BINARY) +
                            " --headless --accept-policy --skip-intro --frames 1 --data-dir " + dir +
                            " > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("pizzeria failed");
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_FirstGameplayFrame_NewGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstGameplayFrame_LargeShop)->Unit(benchmark::kMillisecond);
// The child's work does not count as CPU time of this process, so read the wall-clock column. The
// fixed count stops the library from adding iterations to fill its minimum time.
BENCHMARK(BM_ProcessToFirstGameplayFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
