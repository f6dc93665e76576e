#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Scene.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of a background scene load; the scene activates once allowSceneActivation is set.
class AsyncOperation {
public:
    float progress() const { return done_ ? 1.f : progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName;
    float progress_ = 0.f;
    bool done_ = false;
};

// Scenes come from Content/Scenes/<name>.json; the build order is Content/Scenes/BuildSettings.json.
class SceneManager {
public:
    static Scene* activeScene();
    static Scene& activeSceneOrPersistent();
    // Objects kept across loads (DontDestroyOnLoad) live here.
    static Scene& persistentScene();
    // The switch happens at the end of the current frame.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates a scene at once (tests and start-up).
    static Scene* LoadSceneNow(const std::string& name);
    static int BuildIndexOf(const std::string& name);
    static std::string NameOf(int buildIndex);
    static const std::vector<std::string>& buildScenes();

    // Player loop: queues the timed destroys that fell due (before the frame's deferred destroys run).
    static void ProcessTimedDestroys();
    // Player loop: performs a requested switch (and any timed destroys still due).
    static void ProcessPending();
    // Replaces the active scene with a new empty one at once (tests, generated worlds).
    static Scene* LoadEmptyScene(const std::string& name);
    static void DestroyLater(GameObject* obj, float delay);
    // Unloads everything (between tests).
    static void Shutdown();

    static Event<Scene*>& sceneLoaded();
    // Raised once a scene's objects are destroyed on a switch, an unload or shutdown, before anything new
    // is built.
    static Event<>& sceneUnloaded();

private:
    static void Switch(const std::string& name);
};

} // namespace engine
