#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include <exception>
#include <map>

namespace engine {

namespace {
struct Entry {
    PlayerLoop::Phase phase;
    PlayerLoop::System system;
};
std::map<int, Entry>& Systems() {
    static std::map<int, Entry> s;
    return s;
}
int& NextId() {
    static int n = 1;
    return n;
}
void Run(PlayerLoop::Phase phase) {
    auto copy = Systems();
    for (auto& [id, e] : copy) {
        if (e.phase != phase) continue;
        try {
            e.system();
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("Engine system failed: ") + ex.what());
        } catch (...) {
            Debug::LogError("Engine system failed");
        }
    }
}
template <class F> void ForScenes(F&& f) {
    f(SceneManager::persistentScene());
    if (Scene* s = SceneManager::activeScene()) f(*s);
}
} // namespace

int PlayerLoop::AddSystem(Phase phase, System s) {
    const int id = NextId()++;
    Systems()[id] = {phase, std::move(s)};
    return id;
}

void PlayerLoop::RemoveSystem(int id) { Systems().erase(id); }

bool PlayerLoop::HasSystem(int id) { return Systems().count(id) > 0; }

void PlayerLoop::Reset() { Systems().clear(); }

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
    SceneManager::ProcessTimedDestroys();
    ForScenes([](Scene& s) { s.FlushDestroys(); });
    SceneManager::ProcessPending();
}

} // namespace engine
