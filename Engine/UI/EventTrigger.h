/*
 * Turns pointer callbacks into events that other code can subscribe to. The dispatch helpers in
 * ui_events find the component by casting to a handler interface, call its override, and the
 * override invokes the matching event with the same data.
 */
#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEvents.h"

namespace engine {

// Raises an event for every pointer event that reaches its object (game code subscribes).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    using PointerEvent = Event<const PointerEventData&>;
    // Having no subscribers does not make the object transparent: FindHandler looks at the
    // implemented interfaces, so the search upwards stops here and a parent's handler is not
    // reached.
    PointerEvent onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    PointerEvent onBeginDrag, onDrag, onEndDrag, onScroll;

    // Execute calls these only while the component is active and enabled.
    void OnPointerEnter(const PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(const PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnScroll(const PointerEventData& e) override { onScroll.Invoke(e); }
};

} // namespace engine
