// A busy shop headless: 8, 16 and 32 customers (8 at a time inside) with physics and all their game
// logic, against a bare run in the same scene (the same physics world, the same crowd) where as many
// plain agents with the same bodies walk between the same points with no customer code. Counters: game
// seconds per wall second of each, and the customers' overhead over the bare run on main-thread CPU.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/Records.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/Storage_Shelfs.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmUp = 120.0;  // game seconds before measuring: the whole pool is awake
constexpr double kMeasure = 120.0; // game seconds measured
constexpr int kCapacity = 8;       // customers inside at once; the rest of the pool walks the street

void WriteShop(const std::string& dir) {
    auto write = [&](const char* record, const std::string& text) {
        fs::WriteFileAtomic(dir + "/" + record + ".json", text);
    };
    write("EconomyData", R"({"isTutorial":false,"isShopOpen":true,"cash":100})");
    std::string pizzas = R"([{"ItemType":2,"Type":1,"ItemCount":8},{"ItemType":2,"Type":2,"ItemCount":8},)"
                         R"({"ItemType":2,"Type":3,"ItemCount":8},{"ItemType":2,"Type":1,"ItemCount":8}])";
    std::string racks =
        R"({"HeatedRacks":[{"Position":{"x":4.23,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},"Racks":)";
    racks += pizzas;
    racks += R"(},{"Position":{"x":0.5,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},"Racks":)";
    racks += pizzas;
    racks += "}]}";
    write("HeatedRacksData", racks);
    write("RefrigeratorsData",
          R"({"Refrigerators":[{"Position":{"x":4.5,"y":0,"z":2},"Rotation":{"x":0,"y":0,"z":0},)"
          R"("Portions":[{"sideOrderType":1,"ItemCount":12},{"sideOrderType":2,"ItemCount":12},)"
          R"({"sideOrderType":1,"ItemCount":12},{"sideOrderType":2,"ItemCount":12}]}]})");
}

// Tops the display portions back up, as a player restocking would.
void Restock() {
    GameDataManager* gdm = GameDataManager::instance();
    EnvInitializer* env = EnvInitializer::Instance();
    if (!gdm || !env) return;
    auto fill = [](Storage_Shelfs* shelf, int portion, const TemplatePtr& piece, int& count, int upTo) {
        StorageRacks& rack = shelf->Racks[static_cast<size_t>(portion)];
        Transform* at = rack.itemPlacement ? rack.itemPlacement->transform() : shelf->transform();
        for (; count < upTo; ++count)
            shelf->AddPizza(Instantiate(piece, at->position(), at->rotation()), portion);
    };
    for (auto& ref : env->HeatedRacks) {
        Storage_Shelfs* shelf = ref ? ref->GetComponent<Storage_Shelfs>() : nullptr;
        if (!shelf || shelf->FurnitureIndex < 0) continue;
        auto& saved = HeatedRacksData::Instance().HeatedRacks[static_cast<size_t>(shelf->FurnitureIndex)];
        for (int p = 0; p < 4; ++p) {
            PizzaStorage& s = saved.Racks[static_cast<size_t>(p)];
            s.ItemType = ItemType::Pizza;
            s.Type = static_cast<PizzaTypes>(1 + p % 3);
            if (const PizzaInfo* info = gdm->GetPizzaInfo(s.Type))
                fill(shelf, p, info->Template(), s.ItemCount, 8);
        }
    }
    for (auto& ref : env->Refrigerators) {
        Storage_Shelfs* shelf = ref ? ref->GetComponent<Storage_Shelfs>() : nullptr;
        if (!shelf || shelf->FurnitureIndex < 0) continue;
        auto& saved = RefrigeratorsData::Instance().Refrigerators[static_cast<size_t>(shelf->FurnitureIndex)];
        for (int p = 0; p < 4; ++p) {
            FridgePortion& s = saved.Portions[static_cast<size_t>(p)];
            s.sideOrderType = static_cast<SideOrderTypes>(1 + p % 2);
            if (const SideOrderInfo* info = gdm->GetSideOrderInfo(s.sideOrderType))
                fill(shelf, p, info->Template(), s.ItemCount, 12);
        }
    }
}

struct Lcg {
    uint32_t s = 12345u;
    size_t Next(size_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    }
};

// The gameplay scene, open and stocked, on a fresh data folder.
struct Shop {
    std::string dir;
    Scene* scene = nullptr;
    explicit Shop(int customers, bool bare) {
        Debug::SetEchoToStderr(false);
        Application::SetHeadless(true); // as `pizzeria --headless` runs
        char tmpl[] = "/tmp/pizzeria-customers-XXXXXX";
        dir = ::mkdtemp(tmpl);
        Application::SetPersistentDataPath(dir);
        Records::ResetAllForTests();
        Resources::ClearCache();
        WriteShop(dir);
        scene = SceneManager::LoadSceneNow("Gameplay");
        if (CustomersManager* m = CustomersManager::Instance()) {
            m->TotalCustomers = customers;
            if (bare) m->setEnabled(false); // no pool: the plain agents take its place
        }
        PlayerLoop::RunFrame(kStep);
        if (CustomersManager* m = CustomersManager::Instance()) m->SetShopCapacity(kCapacity);
    }
    ~Shop() {
        SceneManager::Shutdown();
        RoutineScheduler::Get().Clear();
        Time::Reset();
        std::filesystem::remove_all(dir);
        Application::SetHeadless(false);
        Debug::SetEchoToStderr(true);
    }
};

// Where customers go: the street paths, the shelves' standing points, the queue places, the exits.
std::vector<Vector3> CustomerPoints(Scene& scene) {
    std::vector<Vector3> out;
    auto add = [&](GameObject* g) {
        if (g) out.push_back(g->transform()->position());
    };
    if (GameObject* street = scene.Find("CustomersStreet")) {
        for (const char* path : {"StreetPaths/PathNear", "StreetPaths/PathFar"})
            if (Transform* p = street->transform()->Find(path))
                for (Transform* wp : p->children())
                    add(wp->gameObject());
        for (const char* exit : {"ExitWest", "ExitEast"})
            if (Transform* t = street->transform()->Find(exit)) add(t->gameObject());
    }
    for (auto& s : PizzaShopManager::Instance()->PizzaRacks)
        if (s) add(s->StandingPt.get());
    if (auto* q = PizzaShopManager::Instance()->CounterQueue->GetComponent<CounterQueue>())
        for (auto& p : q->StandingPts)
            add(p.get());
    return out;
}

// CPU seconds of this thread: other work on the machine does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Cost {
    double wall = 0.0, cpu = 0.0;
};

// Runs `seconds` of game time; with customers, serves the head of the queue and restocks like a player.
Cost Run(double seconds, const std::vector<NavMeshAgent*>& bare, const std::vector<Vector3>& points,
         Lcg& rng) {
    CounterQueue* q = PizzaShopManager::Instance()->CounterQueue->GetComponent<CounterQueue>();
    const int frames = static_cast<int>(seconds / kStep);
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadSeconds();
    for (int f = 0; f < frames; ++f) {
        PlayerLoop::RunFrame(kStep);
        if (bare.empty()) {
            if (f % 1200 == 0) Restock();
            if (!q->CustomersQueue.empty()) {
                CustomerController* head = q->CustomersQueue.front().get();
                if (head && head->atCounter() && Time::timeAsDouble() - head->lastProgressTime() > 3.0)
                    head->LeaveCounter();
            }
            continue;
        }
        for (NavMeshAgent* a : bare) {
            const bool arrived = !a->pathPending() && a->remainingDistance() <= 0.6f;
            if (arrived || a->isStuck() || !a->hasPath()) a->SetDestination(points[rng.Next(points.size())]);
        }
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadSeconds() - cpu};
}

Cost Busy(int customers) {
    Shop shop(customers, false);
    Lcg rng;
    Run(kWarmUp, {}, {}, rng);
    return Run(kMeasure, {}, {}, rng);
}

Cost Bare(int agents) {
    Shop shop(agents, true);
    const std::vector<Vector3> points = CustomerPoints(*shop.scene);
    Lcg rng;
    nlohmann::json agentSettings = nlohmann::json::object();
    if (auto customer = Resources::LoadJson("Resources/Customers/Customer0"))
        for (const auto& c : (*customer)["components"])
            if (c.value("type", "") == "NavMeshAgent") agentSettings = c;
    if (agentSettings.empty()) {
        std::fprintf(stderr, "no customer agent settings in Resources/Customers/Customer0\n");
        std::abort();
    }
    std::vector<NavMeshAgent*> bare;
    for (int i = 0; i < agents; ++i) {
        GameObject* g = shop.scene->CreateGameObject("Agent");
        g->setLayer(2);
        g->transform()->setPosition(points[rng.Next(points.size())]);
        auto* body = g->AddComponent<CapsuleCollider>();
        body->setRadius(0.25f);
        body->setHeight(1.8f);
        body->setCenter({0.f, 0.9f, 0.f});
        auto* a = g->AddComponent<NavMeshAgent>();
        // The customers' own agent settings (speed, size, avoidance), read from their content.
        LoadContext ctx(*shop.scene, g);
        a->Deserialize(agentSettings, ctx);
        bare.push_back(a);
    }
    Run(kWarmUp, bare, points, rng);
    return Run(kMeasure, bare, points, rng);
}

} // namespace

// The machine is shared: each run is measured a few times, alternating, and the fastest of each kind
// (the one least disturbed by other work) is reported.
constexpr int kRounds = 5;

Cost Fastest(const Cost& a, const Cost& b) {
    return a.wall == 0.0 || (b.wall > 0.0 && b.wall < a.wall) ? b : a;
}

static void BM_BusyShopCustomers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Cost busy, bare;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            bare = Fastest(bare, Bare(n));
            busy = Fastest(busy, Busy(n));
        }
        state.SetIterationTime(busy.wall);
    }
    state.counters["busy_game_s_per_wall_s"] = kMeasure / busy.wall;
    state.counters["bare_game_s_per_wall_s"] = kMeasure / bare.wall;
    // On the main thread's CPU time, which the machine's other load barely moves.
    state.counters["busy_game_s_per_cpu_s"] = kMeasure / busy.cpu;
    state.counters["overhead_pct"] = (busy.cpu / bare.cpu - 1.0) * 100.0;
    state.counters["busy_over_bare_wall"] = busy.wall / bare.wall;
    // Share of the busy run's wall time the main thread spent off the CPU (waiting for a lock or the
    // disk, or for the machine).
    state.counters["busy_off_cpu_pct"] = (1.0 - busy.cpu / busy.wall) * 100.0;
}
BENCHMARK(BM_BusyShopCustomers)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
