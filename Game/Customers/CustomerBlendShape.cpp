/*
 * Runs an endless blink on the face from the moment the component is enabled. OnEnable fills in
 * the renderer and curve if loading left them unset, then starts the coroutine that waits, plays
 * the curve once and waits again.
 */
#include "Game/Customers/CustomerBlendShape.h"
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"

PIZZERIA_COMPONENT(CustomerBlendShape);

void CustomerBlendShape::OnEnable() {
    if (!meshRenderer) meshRenderer = GetComponentInChildren<engine::BlendShapeRenderer>(true);
    if (blinkCurve.empty()) blinkCurve = engine::AnimationCurve({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
    StartCoroutine(Blink());
}

engine::Routine CustomerBlendShape::Blink() {
    for (;;) {
        // Drawn anew for each blink: speed 2 plays it in about half a second, and the range gives
        // a third of a second to one second.
        const float speed = engine::Random::Range(1.f, 3.f);
        co_await engine::WaitForSeconds(blinkInterval);
        float progress = 0.f;
        while (progress < 1.f) {
            progress += engine::Time::deltaTime() * speed;
            // The default curve peaks at 1 halfway through, which becomes a weight of 100.
            if (meshRenderer) meshRenderer->SetBlendShapeWeight(0, blinkCurve.Evaluate(progress) * 100.f);
            co_await engine::NextFrame();
        }
    }
}

void CustomerBlendShape::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "blinkInterval", blinkInterval);
    if (const nlohmann::json* c = engine::fields::Find(f, "blinkCurve"))
        blinkCurve = engine::AnimationCurve::FromJson(*c);
    std::string path;
    if (engine::fields::Read(f, "meshRenderer", path)) ctx.Link(meshRenderer, path);
}
