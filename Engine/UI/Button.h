#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

// Clickable control. onClick fires when a touch that went down on the button is lifted over it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace engine
