/*
 * Waits for the policy-accepted callback, then fills a bar frame by frame and loads scene 1.
 * OnEnable subscribes and OnDisable unsubscribes with the same token; LoadSplash is the callback
 * and starts the coroutine that does the work.
 */
#include "Game/Foundation/DummySplashLoading.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Monetization/Services/MonetizationServices.h"

PIZZERIA_COMPONENT(DummySplashLoading);

void DummySplashLoading::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "fillImage", path)) ctx.Link(fillImage, path);
    engine::fields::Read(f, "loadingDuration", loadingDuration);
}

void DummySplashLoading::OnEnable() {
    policyToken_ = MonetizationServices::SDK::AddOnPolicyAccepted([this] { LoadSplash(); });
}

void DummySplashLoading::OnDisable() {
    MonetizationServices::SDK::RemoveOnPolicyAccepted(policyToken_);
    policyToken_ = 0;
}

void DummySplashLoading::LoadSplash() {
    // started_ is not reset anywhere, so a repeated callback cannot start a second coroutine and
    // load the scene twice.
    if (started_ || !isActiveAndEnabled()) return;
    started_ = true;
    StartCoroutine(Splash());
}

engine::Routine DummySplashLoading::Splash() {
    float timer = 0.f;
    while (true) {
        // Tested before the step, so the full bar gets a frame of its own before the scene
        // changes.
        if (timer >= 1.f) {
            engine::SceneManager::LoadScene(1);
            co_return;
        }
        // A zero or negative duration fills at once instead of dividing by zero.
        timer = loadingDuration > 0.f ? timer + engine::Time::deltaTime() / loadingDuration : 1.f;
        if (fillImage) fillImage->fillAmount = engine::math::Clamp01(timer);
        co_await engine::NextFrame();
    }
}
