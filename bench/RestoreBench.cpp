// Restoring a save whose pieces all stand on one spot: N entries of a kind, loaded into the gameplay
// scene and run for one second of game time (the physics steps included). The cost must grow with N,
// not with N squared.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/DataSaving/Records.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One kind of saved piece: record is the file name without .json, list the key of the array inside
// it, and entry the JSON of one element, repeated n times.
struct Kind {
    const char* record;
    const char* list;
    const char* entry;
};
// The first benchmark argument indexes this array, so a new entry also needs its index in
// ArgsProduct below.
const Kind kKinds[] = {
    {"DiningTablesData", "Tables",
     R"({"Position":{"x":3,"y":0,"z":2},"Rotation":{"x":0,"y":0,"z":0},"ChairsWithLeftover":[false,false]})"},
    {"HeatedRacksData", "HeatedRacks", R"({"Position":{"x":1,"y":0,"z":-3},"Rotation":{"x":0,"y":0,"z":0}})"},
    {"DeliverableData", "AvailableBoxes",
     R"({"Position":{"x":1.6,"y":0,"z":8.44},"Rotation":{"x":0,"y":90,"z":0},"CartType":3,"SideOrderType":5,)"
     R"("ItemsCount":1})"},
    {"BakedPizzaData", "Pizzas",
     R"({"Type":1,"TransformValue":{"pos":{"x":1,"y":0.1,"z":1},"rot":{"x":0,"y":0,"z":0,"w":1}}})"},
};

void RestoreStacked(benchmark::State& state) {
    const Kind& kind = kKinds[state.range(0)];
    const auto n = static_cast<int>(state.range(1));
    // Built once, outside the timing. For the second kind and n = 2 it reads
    // {"HeatedRacks":[E,E]}, E being the entry.
    std::string text = std::string("{\"") + kind.list + "\":[";
    for (int i = 0; i < n; ++i) {
        if (i) text += ",";
        text += kind.entry;
    }
    text += "]}";
    engine::Debug::SetEchoToStderr(false);
    for (auto _ : state) {
        // Untimed set-up. The save files are written before the records are reset and the scene
        // loads, and the cache is cleared so that an iteration does not profit from resources the
        // previous one loaded.
        state.PauseTiming();
        char tmpl[] = "/tmp/pizzeria-restore-XXXXXX";
        const std::string dir = ::mkdtemp(tmpl);
        engine::fs::WriteFileAtomic(dir + "/EconomyData.json", R"({"isTutorial":false})");
        engine::fs::WriteFileAtomic(dir + "/" + kind.record + ".json", text);
        engine::Application::SetPersistentDataPath(dir);
        Records::ResetAllForTests();
        engine::Resources::ClearCache();
        state.ResumeTiming();

        // The timed part: the load plus 60 frames of 1/60 s.
        engine::SceneManager::LoadSceneNow("Gameplay");
        for (int f = 0; f < 60; ++f)
            engine::PlayerLoop::RunFrame(1.0 / 60.0);

        state.PauseTiming();
        // The scene is shut down first, while its records and folder still exist; the folder goes
        // last.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        Records::ResetAllForTests();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    engine::Debug::SetEchoToStderr(true);
    state.SetLabel(std::string(kind.list) + " x" + std::to_string(n));
}

} // namespace

// Sixteen combinations, two iterations each. n grows fourfold from one size to the next, so a
// linear cost rises about 4 times per step and a quadratic one about 16 times.
BENCHMARK(RestoreStacked)
    ->ArgNames({"kind", "n"})
    ->ArgsProduct({{0, 1, 2, 3}, {64, 256, 1024, 4096}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
