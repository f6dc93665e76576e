#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include <vector>

namespace engine {

// One pointer event as widgets receive it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.f};
    Vector2 pressPosition{0.f};
    Vector2 delta{0.f}; // since the previous event of this pointer
    float scrollDelta = 0.f;
    bool dragging = false;
};

// Handler interfaces a widget component implements to receive pointer events. A touch is delivered
// to the nearest object, from the one under the finger upwards, that handles the event.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Sent to the drag handler when a touch goes down on it (a scroll list stops its inertia).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    // False: dragging starts with the first movement (sticks, sliders, look areas), so a press on
    // it is never turned into someone else's drag.
    virtual bool useDragThreshold() const { return true; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

namespace ui_events {

// Active, enabled components of `obj` implementing H.
template <class H> std::vector<H*> HandlersOn(const GameObject* obj) {
    std::vector<H*> out;
    if (!obj || obj->isDestroying() || !obj->activeInHierarchy()) return out;
    for (auto& c : obj->components())
        if (c->isActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// Nearest object from `obj` upwards with an H handler.
template <class H> GameObject* FindHandler(GameObject* obj) {
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Calls f on every H handler of `obj` (while it stays alive); returns whether there was one.
template <class H, class F> bool Execute(GameObject* obj, F&& f) {
    const std::vector<H*> hs = HandlersOn<H>(obj);
    if (hs.empty()) return false;
    std::vector<Ref<Component>> alive;
    for (H* h : hs)
        alive.emplace_back(dynamic_cast<Component*>(h));
    for (size_t i = 0; i < hs.size(); ++i)
        if (alive[i] && alive[i]->isActiveAndEnabled()) f(*hs[i]);
    return true;
}

// Execute on the nearest object from `obj` upwards with an H handler; returns that object.
template <class H, class F> GameObject* ExecuteHierarchy(GameObject* obj, F&& f) {
    GameObject* target = FindHandler<H>(obj);
    if (target) Execute<H>(target, std::forward<F>(f));
    return target;
}

} // namespace ui_events
} // namespace engine
