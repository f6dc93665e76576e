#include "Engine/UI/Button.h"
#include "Engine/Core/ComponentRegistry.h"

namespace engine {

PIZZERIA_COMPONENT(Button);

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Every down gets its up, even if the button was switched off in between.
    const bool wasPressed = isPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
