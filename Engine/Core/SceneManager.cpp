/*
 * Decides which scene is active and when it changes. LoadScene and LoadSceneAsync only record a
 * request; ProcessPending first handles timed destroys and then makes at most one switch. Switch
 * tears down the old scene, builds the new one from its JSON description, wakes its roots and
 * announces it, while LoadSceneNow and LoadEmptyScene act without waiting. A second, persistent
 * scene survives switches. The shared state belongs to the current EngineContext and is reached
 * through S().
 */
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>

namespace engine {

namespace {
struct State : EngineContext::Subsystem {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingLoad;
    std::shared_ptr<AsyncOperation> pendingAsync;
    std::vector<std::string> build;
    bool buildRead = false;
    struct Timed {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<Timed> timed;
    Event<Scene*> loaded;
    // Scenes go first, while everything their components unregister from still exists.
    void Shutdown() override { SceneManager::Shutdown(); }
    Event<> unloaded;
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Scenes);
}
} // namespace

Scene* SceneManager::activeScene() {
    return S().active.get();
}

Scene& SceneManager::persistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *s.persistent;
}

Scene& SceneManager::activeSceneOrPersistent() {
    return S().active ? *S().active : persistentScene();
}

Event<Scene*>& SceneManager::sceneLoaded() {
    return S().loaded;
}

Event<>& SceneManager::sceneUnloaded() {
    return S().unloaded;
}

const std::vector<std::string>& SceneManager::buildScenes() {
    auto& s = S();
    if (!s.buildRead) {
        // Set before reading, so a missing file is not tried again until Shutdown clears the flag.
        s.buildRead = true;
        if (auto j = Resources::LoadJson("Scenes/BuildSettings"); j && j->contains("scenes"))
            for (auto& n : (*j)["scenes"])
                if (n.is_string()) s.build.push_back(n.get<std::string>());
    }
    return s.build;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& b = buildScenes();
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

std::string SceneManager::NameOf(int i) {
    auto& b = buildScenes();
    return (i >= 0 && i < static_cast<int>(b.size())) ? b[static_cast<size_t>(i)] : std::string();
}

void SceneManager::LoadScene(int buildIndex) {
    const std::string n = NameOf(buildIndex);
    if (n.empty()) {
        Debug::LogError("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(n);
}

void SceneManager::LoadScene(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build settings");
        return;
    }
    // The switch waits for ProcessPending, so the caller's own scene is not torn down during this
    // call. A second request before then replaces the first.
    S().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build settings");
        return op;
    }
    // Scene files are small: the "background" part is reading it; building happens at activation.
    Resources::LoadJson("Scenes/" + name);
    op->progress_ = 0.9f;
    S().pendingAsync = op;
    return op;
}

void SceneManager::Switch(const std::string& name) {
    auto& s = S();
    // Read before anything is torn down, so a missing file leaves the current scene running.
    auto desc = Resources::LoadJson("Scenes/" + name);
    if (!desc) {
        Debug::LogError("Scene file missing: " + name);
        return;
    }
    if (s.active) {
        s.active->DestroyAll();
        s.active.reset();
        s.unloaded.Invoke();
    }
    // Made active before building, so activeScene() already returns it during Awake and OnEnable.
    s.active = std::make_unique<Scene>(name, BuildIndexOf(name));
    Scene& scene = *s.active;
    scene.BeginBuild();
    LoadContext ctx(scene, nullptr);
    ctx.sceneFile = true;
    std::vector<GameObject*> roots;
    if (auto it = desc->find("objects"); it != desc->end() && it->is_array()) {
        for (auto& od : *it)
            if (GameObject* g = BuildObject(scene, od, nullptr, ctx)) roots.push_back(g);
    }
    // Runs once the listed objects are built and before their roots wake.
    ctx.RunDeferred();
    // With a null root this wakes only what nested builds parked. The file's own roots follow one
    // by one, in file order.
    scene.EndBuild(nullptr);
    for (GameObject* r : roots) {
        Ref<GameObject> alive(r);
        if (alive && r->activeInHierarchy()) scene.Wake(r);
    }
    Debug::Log("Scene loaded: " + name);
    // Listeners run after the roots' Awake and OnEnable, while Start still waits for RunStarts.
    s.loaded.Invoke(&scene);
}

Scene* SceneManager::LoadSceneNow(const std::string& name) {
    Switch(name);
    return S().active.get();
}

void SceneManager::ProcessTimedDestroys() {
    auto& s = S();
    const double now = Time::timeAsDouble();
    // Destroy only queues the object with the scene it is in now, so no callback changes the list
    // during the loop. With at = 2.0, a clock of 1.9999995 already counts as due.
    for (auto& t : s.timed)
        if (t.obj && now >= t.at - 1e-6) { // tolerance: summed frame steps round down
            t.obj->scene()->Destroy(t.obj.get());
            t.obj.reset();
        }
    s.timed.erase(std::remove_if(s.timed.begin(), s.timed.end(), [](auto& t) { return !t.obj; }),
                  s.timed.end());
}

Scene* SceneManager::LoadEmptyScene(const std::string& name) {
    auto& s = S();
    if (s.active) {
        s.active->DestroyAll();
        s.active.reset();
        s.unloaded.Invoke();
    }
    s.active = std::make_unique<Scene>(name, BuildIndexOf(name));
    s.loaded.Invoke(s.active.get());
    return s.active.get();
}

void SceneManager::ProcessPending() {
    auto& s = S();
    ProcessTimedDestroys();

    // A plain load outranks an async one and discards it below. An operation with
    // allowSceneActivation off stays pending from call to call.
    if (s.pendingAsync && s.pendingAsync->allowSceneActivation && s.pendingLoad.empty()) {
        auto op = s.pendingAsync;
        // Cleared before Switch, because callbacks during the switch may request another load,
        // which a later reset would throw away.
        s.pendingAsync.reset();
        Switch(op->sceneName);
        op->done_ = true;
        return;
    }
    if (!s.pendingLoad.empty()) {
        const std::string n = s.pendingLoad;
        s.pendingLoad.clear();
        if (s.pendingAsync) s.pendingAsync.reset();
        Switch(n);
    }
}

void SceneManager::DestroyLater(GameObject* obj, float delay) {
    S().timed.push_back({Ref<GameObject>(obj), Time::timeAsDouble() + delay});
}

void SceneManager::Shutdown() {
    auto& s = S();
    // Scenes go before the rest of the state, as their callbacks may still call the manager.
    // Requests they leave behind are cleared afterwards.
    if (s.active) s.active->DestroyAll();
    s.active.reset();
    if (s.persistent) s.persistent->DestroyAll();
    s.persistent.reset();
    s.unloaded.Invoke();
    s.pendingLoad.clear();
    s.pendingAsync.reset();
    s.timed.clear();
    s.loaded.Clear();
    s.unloaded.Clear();
    // The build list is read again from the content folder in force next time.
    s.build.clear();
    s.buildRead = false;
}

namespace detail {
SubsystemPtr MakeSceneState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
