/*
 * Counts presses and hovers, derives one state from them and writes the matching colour into the
 * target graphic's tint. The pointer handlers update a count and then retint. LateUpdate repeats
 * the tint each frame unless headless, so while colorTint is on, a tint that other code sets on
 * that graphic is overwritten.
 */
#include "Engine/UI/Selectable.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Application.h"
#include "Engine/UI/CanvasGroup.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

// The first match wins: a control that can't be used shows Disabled even while pressed, and a
// press hides the highlight.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressCount_ > 0) return State::Pressed;
    if (hoverCount_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    ++pressCount_;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not gated by IsInteractable, so a press counted before the control was switched off still
    // unwinds. The check keeps a release whose press was ignored from driving the count below
    // zero.
    if (pressCount_ > 0) --pressCount_;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++hoverCount_;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    if (hoverCount_ > 0) --hoverCount_;
    ApplyTint();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    pressCount_ = 0;
    hoverCount_ = 0;
    ApplyTint();
}

// Follows a group switched on or off above; headless nothing is drawn, so there is nothing to follow.
void Selectable::LateUpdate() {
    if (!Application::isHeadless()) ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g || !colorTint) return;
    Vector4 c = colors.normal;
    switch (currentState()) {
    case State::Normal:
        c = colors.normal;
        break;
    case State::Highlighted:
        c = colors.highlighted;
        break;
    case State::Pressed:
        c = colors.pressed;
        break;
    case State::Disabled:
        c = colors.disabled;
        break;
    }
    // The multiplier scales alpha too: the default disabled colour at 1.5 gives 1.17, clamped to
    // 1, for the colour channels and 0.75 for alpha.
    g->tint = glm::clamp(c * colors.multiplier, Vector4(0.f), Vector4(1.f));
}

void Selectable::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    fields::Read(j, "interactable", interactable_);
    fields::Read(j, "colorTint", colorTint);
    fields::Read(j, "normalColor", colors.normal);
    fields::Read(j, "highlightedColor", colors.highlighted);
    fields::Read(j, "pressedColor", colors.pressed);
    fields::Read(j, "disabledColor", colors.disabled);
    fields::Read(j, "colorMultiplier", colors.multiplier);
    std::string path;
    if (fields::Read(j, "targetGraphic", path)) ctx.Link(targetGraphic, path);
}

} // namespace engine
