// Per-frame cost of the engine core: a scene of ~2000 objects, a few hundred of them updating.
#include "Engine/Core/Component.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/Tween.h"
#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

// Times the engine under separate loads: a steady scene with small components, running tweens,
// mass destruction and template instantiation. The first three components exercise Update,
// FixedUpdate paired with LateUpdate, and coroutines, and BuildScene spreads them over grouped
// parts. The clock, tweens, coroutines and active scene are global, so each benchmark resets the
// ones it relies on before it builds its own scene. Frames advance by a fixed 1/60 s, which keeps
// the simulated work independent of how fast the machine runs.
class Spinner : public Component {
public:
    void Update() override { transform()->Rotate({0.f, 90.f * Time::deltaTime(), 0.f}); }
};

class Bobber : public Component {
public:
    float phase = 0.f;
    // phase carries time from the fixed steps to LateUpdate, so a frame without a fixed step
    // writes the same height again. The height keeps growing: a phase of 2 gives y = 0.2.
    void FixedUpdate() override { phase += Time::deltaTime(); }
    void LateUpdate() override {
        Vector3 p = transform()->localPosition();
        p.y = 0.1f * phase;
        transform()->setLocalPosition(p);
    }
};

class Waiter : public Component {
public:
    int laps = 0;
    void Start() override { StartCoroutine(Loop()); }
    // With frames of 1/60 s, a 0.25 s wait resumes about every 15 frames, so a waiter is idle in
    // most of them.
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds(0.25);
            ++laps;
        }
    }
};

void BuildScene(int objects, int updaters) {
    SceneManager::Shutdown();
    Scene& s = *SceneManager::LoadEmptyScene("Bench");
    // Groups of a root with nested children, like furniture with parts.
    GameObject* root = nullptr;
    // Index 0 already starts a group, so root is set before the first part needs it. 2000 objects
    // give 200 groups plus 2000 parts, 2200 in all, and 300 updaters split into 100 of each
    // component.
    for (int i = 0; i < objects; ++i) {
        if (i % 10 == 0) root = s.CreateGameObject("group");
        GameObject* g = s.CreateGameObject("part", root->transform());
        g->transform()->setLocalPosition({static_cast<float>(i % 7), 0.f, static_cast<float>(i % 13)});
        if (i < updaters) {
            if (i % 3 == 0)
                g->AddComponent<Spinner>();
            else if (i % 3 == 1)
                g->AddComponent<Bobber>();
            else
                g->AddComponent<Waiter>();
        }
    }
}

void BM_RunFrame(benchmark::State& state) {
    Time::Reset();
    Tween::Clear();
    RoutineScheduler::Get().Clear();
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Start calls and the first coroutine waits fall into these untimed frames, leaving steady
    // frames to measure.
    for (int i = 0; i < 10; ++i)
        PlayerLoop::RunFrame(1.0 / 60.0);
    for (auto _ : state)
        PlayerLoop::RunFrame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(SceneManager::activeScene()->objects().size());
    SceneManager::Shutdown();
    RoutineScheduler::Get().Clear();
}
BENCHMARK(BM_RunFrame)->Args({2000, 300})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

void BM_TweensPerFrame(benchmark::State& state) {
    Time::Reset();
    Tween::Clear();
    BuildScene(2000, 0);
    auto& objs = SceneManager::activeScene()->objects();
    const int n = static_cast<int>(state.range(0));
    // Endless loops keep all n tweens running. A single 1 s pass would end after about 60 frames,
    // and later iterations would time idle frames. n must stay within the number of objects built.
    for (int i = 0; i < n; ++i)
        Tween::LocalMove(objs[static_cast<size_t>(i)]->transform(), {0, 1, 0}, 1.f)
            .SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state)
        PlayerLoop::RunFrame(1.0 / 60.0);
    Tween::Clear();
    SceneManager::Shutdown();
}
BENCHMARK(BM_TweensPerFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

// One frame that destroys `n` objects, each with a component and a child. Shape 0: roots; shape 1: all
// children of one surviving parent.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
    void OnDestroy() override { updates = -1; }
};

void BM_DestroyInOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool siblings = state.range(1) == 1;
    Time::Reset();
    Tween::Clear();
    RoutineScheduler::Get().Clear();
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::Shutdown();
        Scene& s = *SceneManager::LoadEmptyScene("Bench");
        GameObject* holder = siblings ? s.CreateGameObject("holder") : nullptr;
        std::vector<GameObject*> made;
        made.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            GameObject* g = s.CreateGameObject("obj", holder ? holder->transform() : nullptr);
            g->AddComponent<Counter>();
            s.CreateGameObject("part", g->transform());
            made.push_back(g);
        }
        // Lets the new components go through their first frame untimed, so that start-up cost
        // stays out of the measured one.
        PlayerLoop::RunFrame(1.0 / 60.0);
        for (GameObject* g : made)
            Destroy(g);
        state.ResumeTiming();
        // The destroys requested above are carried out in this frame. Each object takes its child
        // along, so n = 500 removes 1000 objects.
        PlayerLoop::RunFrame(1.0 / 60.0);
    }
    SceneManager::Shutdown();
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyInOneFrame)
    ->ArgsProduct({{500, 1000, 2000, 4000}, {0, 1}})
    ->ArgNames({"n", "siblings"})
    ->Unit(benchmark::kMillisecond);

// Instantiating shipped templates: a shop row widget, a piece of furniture and a delivered box.
const char* const kTemplates[] = {"UI/SideOrderPrefab", "Furniture/HeatedRack",
                                  "CardboardBoxes/Cardboard Box (SideOrders)"};

void BM_InstantiateTemplate(benchmark::State& state) {
    const char* path = kTemplates[state.range(0)];
    Time::Reset();
    SceneManager::Shutdown();
    Scene& s = *SceneManager::LoadEmptyScene("Bench");
    TemplatePtr t = Resources::LoadTemplate(path);
    if (!t) {
        state.SkipWithError("template missing");
        return;
    }
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(Instantiate(t, {0.f, 0.f, 0.f}, Quaternion(1.f, 0.f, 0.f, 0.f)));
        // No frame runs here to process destroys, so they are flushed by hand, outside the timing.
        // Batches of 64 keep the scene small: after 150 iterations two batches are gone and 22
        // instances remain for Shutdown.
        if (made.size() == 64) {
            state.PauseTiming();
            for (GameObject* g : made)
                s.Destroy(g);
            s.FlushDestroys();
            made.clear();
            state.ResumeTiming();
        }
    }
    state.SetLabel(path);
    SceneManager::Shutdown();
}
BENCHMARK(BM_InstantiateTemplate)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
