/*
 * Runs one endless coroutine per enable that drives the image's alpha and anchored position
 * through fade in, slide and fade out. The markers and durations are read again at the start of
 * each round, so a change made while the hint plays shows in the next round. The coroutine ends by
 * itself when a needed reference is missing or the image goes away.
 */
#include "Game/Guidance/UIFadeAndMove.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include <algorithm>
#include <cmath>

PIZZERIA_COMPONENT(UIFadeAndMove);

void UIFadeAndMove::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    using engine::fields::Read;
    std::string target;
    if (Read(f, "uiImage", target)) ctx.Link(uiImage, target);
    if (Read(f, "startPos", target)) ctx.Link(startPos, target);
    if (Read(f, "endPos", target)) ctx.Link(endPos, target);
    Read(f, "duration", duration);
    Read(f, "fadeDuration", fadeDuration);
}

void UIFadeAndMove::OnEnable() {
    // Routines end with the object's disable; showing it again starts the loop afresh.
    StartCoroutine(Loop());
}

engine::Routine UIFadeAndMove::Loop() {
    engine::RectTransform* rect = uiImage ? uiImage->GetComponent<engine::RectTransform>() : nullptr;
    if (!uiImage || !rect || !startPos || !endPos) co_return;
    // These local references are tested again after the waits, because the image can be destroyed
    // while the coroutine is suspended.
    const engine::Ref<engine::Image> image = uiImage;
    const engine::Ref<engine::RectTransform> self(rect);
    // Negative, infinite and NaN durations become 0, which skips the matching loop and leaves just
    // its final value.
    auto clamp = [](float seconds) { return std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f; };
    auto dt = [] { return static_cast<float>(engine::Time::deltaTime()); };
    while (image && self) {
        const float fade = clamp(fadeDuration), move = clamp(duration);
        // If a marker disappears between rounds, the image starts from where it is, or stays at
        // the start point when the end marker is gone.
        const engine::Vector2 from = startPos ? startPos->anchoredPosition : self->anchoredPosition;
        const engine::Vector2 to = endPos ? endPos->anchoredPosition : from;
        self->anchoredPosition = from;
        // Each part ends on its exact final value.
        for (float t = 0.f; t < fade && image; t += dt()) {
            // The loop condition keeps t below fade, so a zero fade never reaches this division.
            // With a fade of 0.5, t = 0.1 gives alpha 0.2.
            image->color.a = t / fade;
            co_await engine::NextFrame();
        }
        if (!image || !self) co_return;
        image->color.a = 1.f;
        isMoving = true;
        for (float t = 0.f; t < move && self; t += dt()) {
            self->anchoredPosition = from + (to - from) * (t / move);
            co_await engine::NextFrame();
        }
        isMoving = false;
        if (!image || !self) co_return;
        self->anchoredPosition = to;
        for (float t = 0.f; t < fade && image; t += dt()) {
            image->color.a = 1.f - t / fade;
            co_await engine::NextFrame();
        }
        if (!image) co_return;
        image->color.a = 0.f;
        // A zero-length loop still hands the frame back.
        if (fade <= 0.f && move <= 0.f) co_await engine::NextFrame();
    }
}
