#include "App/Startup.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipBank.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include <chrono>

namespace app {

void StartGame(const Options& o, const std::string& contentDir) {
    // Both folders are fixed before anything else runs; other threads only ever read them.
    engine::Application::SetPersistentDataPath(o.dataDir);
    engine::Application::SetContentPath(contentDir);
    engine::Application::SetHeadless(o.headless);
    const std::string data = engine::Application::persistentDataPath();
    if (!data.empty()) engine::Debug::SetLogFile(engine::fs::Join(data, "pizzeria.log"));
    engine::Debug::Log("Data folder: " + data);
    engine::Debug::Log("Content folder: " + contentDir);
    // Headless runs create no renderer, so there is no frame to write.
    if (o.headless && !o.screenshot.empty())
        engine::Debug::LogWarning("--screenshot is ignored in headless runs (nothing is rendered): " +
                                  o.screenshot);
    const uint64_t seed =
        o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    engine::Tween::Install();
    engine::PhysicsWorld::Install();
    engine::AudioSystem::Init();
    engine::ClipBank::PreloadAll(); // synthesized on a worker while the scenes load
    engine::UISystem::Install();
    engine::Renderer::SetUIDrawListProvider([] { return engine::UISystem::drawList(); });
    if (o.acceptPolicy) PrivacyPolicyPanel::Accept();
    MonetizationInitializeOnLoad::Activate();
    if (o.skipIntro)
        engine::SceneManager::LoadSceneNow(engine::SceneManager::NameOf(2));
    else
        engine::SceneManager::LoadSceneNow(engine::SceneManager::NameOf(0));
    MonetizationInitializeOnLoad::OnGameInitialized();
}

void StopGame() {
    MonetizationInitializeOnLoad::Shutdown();
    engine::SceneManager::Shutdown();
    // Everything saved so far is on disk before the process ends; the writer thread is joined.
    if (!DataManagementX::SaveQueue::Get().Shutdown())
        engine::Debug::LogError("Some saved data could not be written");
    engine::AudioSystem::Shutdown();
    engine::Debug::SetLogFile("");
}

} // namespace app
