// Cost of saving each record for a large shop: serialising alone, and the full atomic save (with fsync);
// and the main thread's share of the saves a stocking run makes, frame by frame.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/Records.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// 20 racks, 10 fridges, 8 ovens, 10 tables, 50 boxes, full price lists; saves allowed.
void BuildLargeShop() {
    static bool built = false;
    if (built) return;
    built = true;
    char tmpl[] = "/tmp/pizzeria-savebench-XXXXXX";
    engine::Application::SetPersistentDataPath(::mkdtemp(tmpl));
    engine::Debug::SetEchoToStderr(false);

    EconomyData& e = EconomyData::Instance();
    e.isTutorial = false;
    e.cash = 123456.78;
    for (int i = 1; i <= 8; ++i)
        e.SetPizzaPrice(static_cast<PizzaTypes>(i), 4.5f + i, i != 1);
    for (int i = 1; i <= 25; ++i)
        e.SetSideOrderPrice(static_cast<SideOrderTypes>(i), 0.75f * i, true);

    auto& racks = HeatedRacksData::Instance().HeatedRacks;
    racks.clear();
    for (int i = 0; i < 20; ++i) {
        racks.emplace_back(engine::Vector3{0.37f * i, 0.f, -5.6f}, engine::Vector3{0.f, 180.f, 0.f}, 4);
        for (auto& p : racks.back().Racks)
            p = {ItemType::Pizza, PizzaTypes::CheesePizza, SideOrderTypes::None, 7};
    }
    auto& fridges = RefrigeratorsData::Instance().Refrigerators;
    for (int i = 0; i < 10; ++i) {
        fridges.emplace_back(engine::Vector3{1.1f * i, 0.f, 3.3f}, engine::Vector3{0.f, 90.f, 0.f}, 4);
        for (auto& p : fridges.back().Portions)
            p = {SideOrderTypes::Cola, 11};
    }
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    for (int i = 0; i < 8; ++i)
        ovens.emplace_back(engine::Vector3{2.2f * i, 0.f, -1.f}, engine::Vector3{0.f, 270.f, 0.f},
                           static_cast<FurnitureType>(14 + i), 12, 6.25f, 5, 3, i % 2 == 0, 42.5f);
    auto& tables = DiningTablesData::Instance().Tables;
    for (int i = 0; i < 10; ++i) {
        TableData t;
        t.Position = {0.9f * i, 0.f, 6.f};
        t.ChairsWithLeftover = {true, false};
        t.NumberOfCash = 3;
        tables.push_back(t);
    }
    DeliverableData& d = DeliverableData::Instance();
    const DeliverableItemX order(ItemType::SideOrder, IngredientTypes::None, SideOrderTypes::Fries,
                                 FurnitureType::None, FurnitureAccessType::moveableStorage, 2, 30.f);
    for (int i = 0; i < 50; ++i)
        d.AvailableBoxes.emplace_back(engine::Vector3{0.1f * i, 0.5f, 8.f},
                                      engine::Vector3{0.f, 3.f * i, 0.f}, 12, order);
    d.DeliverableItems.assign(5, order);
    auto& pizzas = BakedPizzaData::Instance().Pizzas;
    for (int i = 0; i < 12; ++i) {
        DroppedPizza p;
        p.Type = PizzaTypes::Pepperoni;
        p.TransformValue.pos = {0.2f * i, 1.f, 0.f};
        pizzas.push_back(p);
    }
}

template <class Record> void BM_Serialise(benchmark::State& state) {
    BuildLargeShop();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Record::Instance().ToJson().dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// One record saved and written through to disk (temp file, fsync, rename) before the next.
template <class Record> void BM_AtomicSave(benchmark::State& state) {
    BuildLargeShop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Record::Save());
        benchmark::DoNotOptimize(Records::FlushAll());
    }
}

// One piece of stocking: it goes from its box into a rack portion and a fridge portion, the box comes to
// rest, and every third piece a price flag changes. Four or five record saves (one of them a repeat).
int PlacePiece(int piece) {
    auto& rack = HeatedRacksData::Instance().HeatedRacks[static_cast<size_t>(piece) % 20].Racks[0];
    rack.ItemCount = 1 + piece % 7;
    RefrigeratorsData::Instance().Refrigerators[0].Portions[1].ItemCount = 1 + piece % 11;
    auto& box = DeliverableData::Instance().AvailableBoxes[0];
    box.ItemsCount = 1 + piece % 12;
    HeatedRacksData::Save();
    RefrigeratorsData::Save();
    DeliverableData::Save();
    box.Position.y = 0.5f + 0.01f * static_cast<float>(piece % 3);
    DeliverableData::Save();
    int saves = 4;
    if (piece % 3 == 0) {
        EconomyData::Instance().SideOrders[0].ShowPricePopup = piece % 2 == 0;
        EconomyData::Save();
        ++saves;
    }
    return saves;
}

using Clock = std::chrono::steady_clock;
constexpr auto kFrameLength = std::chrono::microseconds(16667);

// Runs one frame (placing a piece first when asked) and sleeps the rest of a 60 Hz frame away, so a
// background writer has the time a real frame gives it. Returns the main thread's busy seconds.
double PacedFrame(bool place, int& piece, double& saves) {
    const auto start = Clock::now();
    if (place) saves += PlacePiece(piece++);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    const auto busy = Clock::now() - start;
    if (busy < kFrameLength) std::this_thread::sleep_for(kFrameLength - busy);
    return std::chrono::duration<double>(busy).count();
}

// A stocking run as played: twelve pieces, one every sixth frame, at 60 frames a second. Time is the
// main thread's busy time for the whole run (72 frames).
void BM_StockingRunAt60Hz(benchmark::State& state) {
    BuildLargeShop();
    int piece = 0;
    double saves = 0;
    double busiest = 0;
    for (auto _ : state) {
        double busy = 0;
        for (int frame = 0; frame < 72; ++frame) {
            const double b = PacedFrame(frame % 6 == 0, piece, saves);
            busy += b;
            busiest = std::max(busiest, b);
        }
        state.SetIterationTime(busy);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["saves_per_game_s"] = saves / (runs * 72.0 / 60.0);
    state.counters["busiest_frame_ms"] = busiest * 1000.0;
}
BENCHMARK(BM_StockingRunAt60Hz)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Worst case: a piece placed in every frame at 60 Hz. Time is the main thread's busy time per frame.
void BM_StockingEveryFrameAt60Hz(benchmark::State& state) {
    BuildLargeShop();
    int piece = 0;
    double saves = 0;
    for (auto _ : state)
        state.SetIterationTime(PacedFrame(true, piece, saves));
    state.counters["saves_per_frame"] = saves / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StockingEveryFrameAt60Hz)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(240);

// Stocking frames back to back, as fast as the main thread gets through them.
void BM_StockingFramesBackToBack(benchmark::State& state) {
    BuildLargeShop();
    int piece = 0;
    double saves = 0;
    for (auto _ : state) {
        saves += PlacePiece(piece++);
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
    state.counters["saves_per_s"] = benchmark::Counter(saves, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockingFramesBackToBack)->UseRealTime()->Unit(benchmark::kMicrosecond);

#define SAVE_BENCH(Record)                                                                                   \
    BENCHMARK_TEMPLATE(BM_Serialise, Record);                                                                \
    BENCHMARK_TEMPLATE(BM_AtomicSave, Record)->Unit(benchmark::kMicrosecond)

SAVE_BENCH(EconomyData);
SAVE_BENCH(HeatedRacksData);
SAVE_BENCH(RefrigeratorsData);
SAVE_BENCH(BakingOvensData);
SAVE_BENCH(DiningTablesData);
SAVE_BENCH(DeliverableData);
SAVE_BENCH(BakedPizzaData);

} // namespace
