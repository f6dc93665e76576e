#include "Game/Foundation/GameInitializer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Foundation/GameSettings.h"
#include "Monetization/Services/MonetizationServices.h"

PIZZERIA_COMPONENT(GameInitializer);

void GameInitializer::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "FillBar", path)) ctx.Link(FillBar, path);
    if (engine::fields::Read(f, "PercentTxt", path)) ctx.Link(PercentTxt, path);
    if (engine::fields::Read(f, "versionTxt", path)) ctx.Link(versionTxt, path);
    if (engine::fields::Read(f, "communityButton", path)) ctx.Link(communityButton, path);
}

void GameInitializer::Start() {
    if (communityButton) communityClick_ = communityButton->onClick.Subscribe([this] { OpenDiscord(); });
}

void GameInitializer::OnEnable() {
    policyToken_ = MonetizationServices::SDK::AddOnPolicyAccepted([this] { StartLoading(); });
}

void GameInitializer::OnDisable() {
    MonetizationServices::SDK::RemoveOnPolicyAccepted(policyToken_);
    policyToken_ = 0;
}

void GameInitializer::StartLoading() {
    if (started_ || !isActiveAndEnabled()) return;
    started_ = true;
    if (versionTxt) versionTxt->text = std::string("V").append(engine::Application::version());
    StartCoroutine(Loading());
}

void GameInitializer::OpenDiscord() {
    engine::Application::OpenURL(GameSettings::Get().communityInviteLink);
}

engine::Routine GameInitializer::Loading() {
    float fill = 0.f;
    std::shared_ptr<engine::AsyncOperation> load;
    bool warming = true;
    while (fill < 1.f) {
        fill += engine::Time::deltaTime() / kLoadingSeconds;
        if (FillBar) FillBar->fillAmount = engine::math::Clamp01(fill);
        if (PercentTxt)
            PercentTxt->text = std::to_string(static_cast<int>(engine::math::Clamp01(fill) * 100.f)) + "%";
        if (!load && fill > 0.3f) {
            load = engine::SceneManager::LoadSceneAsync(GameSettings::Get().gameplaySceneName);
            load->allowSceneActivation = false;
        }
        co_await engine::NextFrame();
        // Behind the loading screen, a piece per frame once it has been drawn: the shop's first frame
        // then finds every program compiled.
        if (warming) warming = engine::Renderer::WarmUpLiveStep();
    }
    engine::Renderer::WarmUpLive(); // whatever is left when the bar filled first
    // 0.8 of the display's own size: restarting the scene never shrinks the picture further.
    const engine::Resolution native = engine::Screen::nativeResolution();
    engine::Screen::SetResolution(static_cast<int>(static_cast<float>(native.width) * 0.8f),
                                  static_cast<int>(static_cast<float>(native.height) * 0.8f), true);
    co_await engine::WaitForSeconds(1.0);
    if (!load) load = engine::SceneManager::LoadSceneAsync(GameSettings::Get().gameplaySceneName);
    load->allowSceneActivation = true;
}
