/*
 * Runs the spotlight as one coroutine that places a rectangle over the target, then shrinks it and
 * fades the overlay in frame by frame. Show replaces any running coroutine and Hide stops it, so
 * at most one of them writes to the rectangle, hand and overlay. Target geometry is measured in
 * screen pixels and converted into the canvas units of the rectangle's parent before it is
 * assigned.
 */
#include "Game/Presentation/SoftMask.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Presentation/SoftMaskImage.h"
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(SoftMask);

namespace {

std::string PositionsLine(const engine::Vector2& current, const engine::Vector2& target) {
    char line[128];
    std::snprintf(line, sizeof line, "Current (%.1f, %.1f), Target (%.1f, %.1f)", current.x, current.y,
                  target.x, target.y);
    return line;
}

// Null components are ignored, and SetActive is called only when the state really changes.
void SetComponentActive(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

} // namespace

void SoftMask::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    using engine::fields::Read;
    std::string p;
    if (Read(f, "targetImage", p)) ctx.Link(targetImage, p);
    if (Read(f, "rectForSize", p)) ctx.Link(rectForSize, p);
    if (Read(f, "handAnimation", p)) ctx.Link(handAnimation, p);
    if (Read(f, "canvasGroup", p)) ctx.Link(canvasGroup, p);
    if (const nlohmann::json* c = engine::fields::Find(f, "animCurve"))
        animCurve = engine::AnimationCurve::FromJson(*c);
    Read(f, "Duration", Duration);
    Read(f, "ScaleFactor", ScaleFactor);
    Read(f, "alpha", alpha);
    Read(f, "threshold", threshold);
    // Masks are appended to the list, and other fields keep their defaults when the data lacks
    // them.
    if (const nlohmann::json* masks = engine::fields::Find(f, "Masks"); masks && masks->is_array())
        for (const auto& m : *masks)
            Masks.push_back(SpriteMask::FromJson(m));
}

void SoftMask::Show(MaskType type, engine::GameObject* target, engine::GameObject* hand, float delay) {
    // The old run must stop first, or two coroutines would set the same size and alpha each frame.
    if (animation_.running()) StopCoroutine(animation_);
    target_ = target;
    animation_ = StartCoroutine(Animate(type, target, hand, delay));
}

void SoftMask::Hide() {
    // Stopping comes before hiding; a show still in its delay would otherwise switch the rectangle
    // on again later.
    if (animation_.running()) StopCoroutine(animation_);
    animation_ = {};
    isActive = false;
    SetComponentActive(rectForSize.get(), false);
    if (handAnimation) {
        // The hand's pulse loops endlessly, so it has to be killed explicitly.
        engine::Tween::Kill(handAnimation->transform());
        SetComponentActive(handAnimation.get(), false);
    }
}

// The result points into Masks, so it must not be kept across a change to that vector.
SpriteMask* SoftMask::GetMask(MaskType type) {
    for (auto& m : Masks)
        if (m.Type == type) return &m;
    engine::Debug::LogError("UI Mask of type " + ToString(type) + " not found!");
    return nullptr;
}

engine::Vector2 SoftMask::RectCenterPosition(const engine::GameObject* target) {
    return target ? engine::RectTransform::FrameOf(target).world().center() : engine::Vector2(0.f);
}

engine::Vector2 SoftMask::UnitsPerPixel() const {
    const engine::GameObject* parent = rectForSize && rectForSize->transform()->parent()
                                           ? rectForSize->transform()->parent()->gameObject()
                                           : nullptr;
    // The inverse of the parent's scale: at scale 2, a target 100 pixels wide needs 50 canvas
    // units. A zero scale yields 1 instead of a division by zero.
    const engine::Vector2 s = parent ? engine::RectTransform::FrameOf(parent).scale : engine::Vector2(1.f);
    return {s.x != 0.f ? 1.f / s.x : 1.f, s.y != 0.f ? 1.f / s.y : 1.f};
}

void SoftMask::SetOverlayAlpha(float a) {
    if (canvasGroup) canvasGroup->alpha = a;
}

// isActive is true from the start, delay included, and stays true after the closing-in ends until
// Hide clears it. The objects are held as Refs because they can disappear while the coroutine
// waits.
engine::Routine SoftMask::Animate(MaskType type, engine::Ref<engine::GameObject> target,
                                  engine::Ref<engine::GameObject> hand, float delay) {
    isActive = true;
    if (delay > 0.f) co_await engine::WaitForSeconds(delay);
    SpriteMask* mask = GetMask(type);
    // Checked after the delay, so a target destroyed during the wait ends the show before anything
    // is displayed.
    if (!mask || !target || !rectForSize) {
        isActive = false;
        co_return;
    }
    // The overlay is made clear before the rectangle is switched on, so a previous show's darkness
    // does not flash up.
    SetOverlayAlpha(0.f);

    // rectForSize's pivot goes onto the target's centre, in its parent's canvas units.
    const engine::GameObject* parent =
        rectForSize->transform()->parent() ? rectForSize->transform()->parent()->gameObject() : nullptr;
    const engine::UIFrame parentFrame =
        parent ? engine::RectTransform::FrameOf(parent) : engine::RectTransform::ScreenFrame();
    const engine::UIRect parentRect = parentFrame.world();
    const engine::Vector2 perPixel = UnitsPerPixel();
    const engine::Vector2 goal = RectCenterPosition(target.get());
    engine::Debug::Log(PositionsLine(RectCenterPosition(rectForSize->gameObject()), goal));
    // With both anchors on the parent's lower corner, anchoredPosition is the offset from that
    // corner. For a goal at x 600, a parent starting at 100 and a scale of 2, it is (600 - 100) *
    // 0.5 = 250.
    rectForSize->anchorMin = rectForSize->anchorMax = {0.f, 0.f};
    rectForSize->anchoredPosition = (goal - parentRect.min()) * perPixel;
    engine::Debug::Log(PositionsLine(rectForSize->anchoredPosition / perPixel + parentRect.min(), goal));
    SetComponentActive(rectForSize.get(), true);

    if (handAnimation) {
        // The previous pulse ends before the scale is reset, otherwise it would go on changing the
        // scale beside the new one.
        engine::Tween::Kill(handAnimation->transform());
        if (hand) {
            handAnimation->anchorMin = handAnimation->anchorMax = {0.f, 0.f};
            handAnimation->anchoredPosition = (RectCenterPosition(hand.get()) - parentRect.min()) * perPixel;
            handAnimation->transform()->setLocalScale(engine::Vector3(1.f));
            SetComponentActive(handAnimation.get(), true);
            // Swings between full size and 0.85, 0.45 seconds each way, until Hide or the next
            // show kills it.
            engine::Tween::Scale(handAnimation->transform(), 0.85f, 0.45f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        } else {
            SetComponentActive(handAnimation.get(), false);
        }
    }

    if (targetImage) {
        targetImage->setTexture(mask->MaskSprite());
        targetImage->alphaHitTestMinimumThreshold = threshold;
    }

    // Measured once, so the cut-out does not follow a target that resizes later. With a size of
    // 100 and ScaleFactor 3 the width runs from 300 to 110, and is 205 when the curve gives 0.5.
    const engine::Vector2 size = engine::RectTransform::FrameOf(target.get()).world().size() * perPixel;
    const engine::Vector2 start = size * ScaleFactor;
    const engine::Vector2 end = size + engine::Vector2(10.f);
    float t = 0.f;
    while (t < 1.f) {
        // A zero (or negative) duration shows the end state at once.
        t = Duration > 0.f ? t + engine::Time::deltaTime() / Duration : 1.f;
        // The last frame can push t past 1, so the curve is read at 1 at most. Its output is
        // clamped too, so a curve that overshoots cannot go beyond the start or end size.
        const float c = std::clamp(animCurve.Evaluate(std::min(t, 1.f)), 0.f, 1.f);
        rectForSize->sizeDelta = start + (end - start) * c;
        SetOverlayAlpha(alpha * c);
        co_await engine::NextFrame();
    }
}

void SoftMask::OnDestroy() {
    for (auto& m : Masks)
        m.Dispose();
}
