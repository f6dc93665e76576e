/*
 * Keeps prioritised callbacks for each phase and runs a frame through them in a fixed order,
 * interleaved with scene updates and routines. AddSystem only queues an entry and RemoveSystem
 * first just marks one; Settle applies both, and only while no phase is running. Run settles
 * before it iterates, so a system that Update adds to LateUpdate still runs in the same frame. The
 * state belongs to the current EngineContext.
 */
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <array>
#include <exception>

namespace engine {

namespace {
// Relies on EndOfFrame being the last Phase; a phase declared after it would index past the array.
constexpr size_t kPhases = static_cast<size_t>(PlayerLoop::Phase::EndOfFrame) + 1;

struct Entry {
    int priority;
    int id;
    PlayerLoop::System system;
    bool removed = false;
};
bool Before(const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.id < b.id;
}

struct State : EngineContext::Subsystem {
    std::array<std::vector<Entry>, kPhases> phases; // each sorted by priority, then id
    std::vector<std::pair<size_t, Entry>> added;    // join their phase before its next run
    int nextId = 1;
    int running = 0; // phase runs in progress; lists are not reshaped meanwhile
    bool removedAny = false;

    void Shutdown() override {
        for (auto& p : phases)
            p.clear();
        added.clear();
    }
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::PlayerLoop);
}

// Drops removed systems and sorts in the added ones; only between phase runs.
void Settle(State& s) {
    if (s.running) return;
    if (s.removedAny) {
        for (auto& p : s.phases)
            std::erase_if(p, [](const Entry& e) { return e.removed; });
        s.removedAny = false;
    }
    for (auto& [phase, e] : s.added) {
        if (e.removed) continue;
        auto& list = s.phases[phase];
        // Keeps the list sorted: among priorities 100, 200 and 1000, a new 200 lands right after
        // the old one, because its id is higher.
        list.insert(std::upper_bound(list.begin(), list.end(), e, Before), std::move(e));
    }
    s.added.clear();
}

void Run(PlayerLoop::Phase phase) {
    State& s = S();
    Settle(s);
    auto& list = s.phases[static_cast<size_t>(phase)];
    ++s.running;
    // Additions wait in `added` and removals only mark, so the list neither grows nor moves here.
    for (size_t i = 0; i < list.size(); ++i) {
        Entry& e = list[i];
        if (e.removed) continue;
        // A throwing system must not skip the remaining ones or the decrement below; with running
        // stuck above 0, Settle would never reshape the lists again.
        try {
            e.system();
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("Engine system failed: ") + ex.what());
        } catch (...) {
            Debug::LogError("Engine system failed");
        }
    }
    --s.running;
}
template <class F> void ForScenes(F&& f) {
    f(SceneManager::persistentScene());
    if (Scene* s = SceneManager::activeScene()) f(*s);
}
} // namespace

int PlayerLoop::AddSystem(Phase phase, int priority, System system) {
    State& s = S();
    const int id = s.nextId++;
    s.added.push_back({static_cast<size_t>(phase), Entry{priority, id, std::move(system)}});
    return id;
}

namespace {
// Covers queued entries as well as settled ones, so a system can be found or removed before its
// phase has ever run.
template <class F> void ForEachEntry(State& s, F&& f) {
    for (auto& p : s.phases)
        for (auto& e : p)
            if (!e.removed) f(e);
    for (auto& [phase, e] : s.added)
        if (!e.removed) f(e);
}
} // namespace

void PlayerLoop::RemoveSystem(int id) {
    State& s = S();
    ForEachEntry(s, [&](Entry& e) {
        if (e.id != id) return;
        e.removed = true;
        s.removedAny = true;
    });
    // Outside a phase run this erases the entry at once; during one only the mark stays, so a
    // system can remove itself without destroying the function being executed.
    Settle(s);
}

bool PlayerLoop::HasSystem(int id) {
    bool found = false;
    ForEachEntry(S(), [&](Entry& e) { found = found || e.id == id; });
    return found;
}

void PlayerLoop::Reset() {
    State& s = S();
    ForEachEntry(s, [&](Entry& e) { e.removed = true; });
    s.removedAny = true;
    Settle(s);
}

void PlayerLoop::RunFrame(double unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    Run(Phase::Input);
    auto& routines = RoutineScheduler::Get();
    while (Time::NextFixedStep()) {
        ForScenes([](Scene& s) { s.RunStarts(); });
        ForScenes([](Scene& s) { s.RunFixedUpdate(); });
        Run(Phase::FixedUpdate);
        Run(Phase::PhysicsStep);
        Run(Phase::AfterPhysics);
        routines.Tick(true);
    }
    Time::EndFixedSteps();
    // Repeated here although each fixed step begins with it, since a frame may have no fixed step
    // at all.
    ForScenes([](Scene& s) { s.RunStarts(); });
    ForScenes([](Scene& s) { s.RunUpdate(); });
    Run(Phase::Update);
    routines.Tick(false);
    Run(Phase::Tweens);
    ForScenes([](Scene& s) { s.RunLateUpdate(); });
    Run(Phase::LateUpdate);
    Run(Phase::UI);
    Run(Phase::Render);
    Run(Phase::EndOfFrame);
    // Timed destroys, flushed destroys and scene switches come after EndOfFrame, so no phase of
    // this frame runs after them.
    SceneManager::ProcessTimedDestroys();
    ForScenes([](Scene& s) { s.FlushDestroys(); });
    SceneManager::ProcessPending();
}

namespace detail {
SubsystemPtr MakePlayerLoopState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
