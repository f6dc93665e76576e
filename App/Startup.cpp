#include "App/Startup.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <chrono>

namespace app {

void StartGame(const Options& o) {
    engine::Application::SetHeadless(o.headless);
    if (!o.dataDir.empty()) engine::Application::SetPersistentDataPath(o.dataDir);
    const std::string& data = engine::Application::persistentDataPath();
    engine::Debug::SetLogFile(engine::fs::Join(data, "pizzeria.log"));
    engine::Debug::Log("Data folder: " + data);
    if (o.skipIntro)
        engine::SceneManager::LoadSceneNow(engine::SceneManager::NameOf(2));
    else
        engine::SceneManager::LoadSceneNow(engine::SceneManager::NameOf(0));
}

void StopGame() {
    engine::SceneManager::Shutdown();
    engine::Debug::SetLogFile("");
}

} // namespace app
