/*
 * Scrolls by writing the content's anchoredPosition, driven by drags, the wheel, a normalized
 * value, or glide and spring in LateUpdate. GetBounds brings view and content into the unit
 * anchoredPosition uses, and CalculateOffset then tells how far the content must move to leave no
 * gap. Drags set the position directly while LateUpdate measures their speed, so the content can
 * glide on once dragging_ is cleared.
 */
#include "Engine/UI/ScrollView.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UIFields.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(ScrollView);

namespace {
// One step of a critically damped spring. The caller keeps velocity between calls, and e
// approximates exp(-x), which keeps the step stable on long frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.f) == (out > target)) { // overshoot
        out = target;
        velocity = 0.f;
    }
    return out;
}
// The result grows ever more slowly and stays below viewSize: with a view of 100, a pull of 100
// gives about 35.5. The sign follows overStretching.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}
} // namespace

Vector2 ScrollView::UnitScale() const {
    const Transform* parent = content ? content->transform()->parent() : nullptr;
    Vector2 s = parent ? RectTransform::FrameOf(parent->gameObject()).scale : Vector2(1.f);
    // A parent scaled to zero would otherwise make the callers divide by zero.
    if (s.x == 0.f) s.x = 1.f;
    if (s.y == 0.f) s.y = 1.f;
    return s;
}

ScrollView::Bounds ScrollView::GetBounds() const {
    Bounds b;
    if (!content) return b;
    const Vector2 s = UnitScale();
    const GameObject* viewObj = viewport ? viewport->gameObject() : gameObject();
    const UIRect view = RectTransform::FrameOf(viewObj).world();
    const UIRect cont = content->GetWorldRect();
    b.viewMin = view.min() / s;
    b.viewMax = view.max() / s;
    b.contentMin = cont.min() / s;
    b.contentMax = cont.max() / s;
    // Content shorter than the view sits at its pivot side.
    const Vector2 excess = b.viewSize() - b.contentSize();
    // Pads the content bounds to the view's size, so the scroll math doesn't meet content smaller
    // than the view. Content of 60 in a view of 100 with pivot 1 gets all 40 added at its low
    // edge, which leaves the high edges to be aligned.
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0.f) {
            b.contentMin[a] -= excess[a] * content->pivot[a];
            b.contentMax[a] += excess[a] * (1.f - content->pivot[a]);
        }
    return b;
}

// Returns the correction needed after moving the content by delta. With a view of 0 to 100 and
// content at 10 to 210, the gap at the low side gives -10. Gaps up to 0.001 count as none.
Vector2 ScrollView::CalculateOffset(const Bounds& b, const Vector2& delta) const {
    Vector2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = b.contentMin[a] + delta[a];
        const float mx = b.contentMax[a] + delta[a];
        const float maxOffset = b.viewMax[a] - mx;
        const float minOffset = b.viewMin[a] - mn;
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vector2 p) {
    if (!content) return;
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    // The exact comparison keeps listeners from being called when nothing moved.
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnInitializePotentialDrag(const PointerEventData&) {
    velocity_ = Vector2(0.f);
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    if (!CanScroll() || dragging_) return;
    dragging_ = true;
    dragFinger_ = e.fingerId;
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.fingerId != dragFinger_) return;
    if (!CanScroll()) {
        dragging_ = false;
        return;
    }
    const Bounds b = GetBounds();
    // Measured from the start of the drag rather than from the last event, so the rubber
    // resistance doesn't build up from event to event.
    Vector2 position = contentStart_ + (e.position - pointerStart_) / UnitScale();
    const Vector2 offset = CalculateOffset(b, position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 view = b.viewSize();
        // The offset has already brought the content back to its edge; subtracting the damped part
        // lets it stick out again in the direction of the pull.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) position[a] -= RubberDelta(offset[a], view[a]);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
    if (e.fingerId == dragFinger_) dragging_ = false;
}

void ScrollView::OnScroll(const PointerEventData& e) {
    if (!CanScroll() || e.scrollDelta == 0.f) return;
    Vector2 position = content->anchoredPosition;
    // Wheel up shows what is above (or to the left): the content moves down (right).
    if (vertical)
        position.y -= e.scrollDelta * scrollSensitivity;
    else if (horizontal)
        position.x += e.scrollDelta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(GetBounds(), position - content->anchoredPosition);
    SetContentPosition(position);
    scrolling_ = true;
}

void ScrollView::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    if (scrollLocked) velocity_ = Vector2(0.f);
    if (dt <= 0.f) return;
    const Bounds b = GetBounds();
    const Vector2 offset = CalculateOffset(b, Vector2(0.f));
    if (!dragging_ && (offset != Vector2(0.f) || velocity_ != Vector2(0.f))) {
        Vector2 position = content->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            // An axis past its end is driven by the spring alone, which takes over the glide
            // speed, so a fast glide can run on a little before it returns.
            if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                float speed = velocity_[a];
                const float smooth = scrolling_ ? std::min(elasticity, 0.05f) : elasticity;
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising to dt makes the decay independent of the frame rate: at 0.135, two
                // half-second steps leave the same 13.5% as a single step of one second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Decay alone only approaches zero, so slow speeds are cut off to let the list
                // come to rest.
                if (std::abs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(b, position - content->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 v = (content->anchoredPosition - prevPosition_) / dt;
        // Smooths the drag speed over several frames; a frame of 1/60 s takes in about 17% of the
        // new reading.
        velocity_ = glm::mix(velocity_, v, std::min(1.f, dt * 10.f));
    }
    if (!horizontal) velocity_.x = 0.f;
    if (!vertical) velocity_.y = 0.f;
    // Saved without a drag too, so the first drag frame measures only its own movement.
    prevPosition_ = content->anchoredPosition;
    scrolling_ = false;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0.f);
}

float ScrollView::GetNormalized(int axis) const {
    const Bounds b = GetBounds();
    const float hidden = b.contentSize()[axis] - b.viewSize()[axis];
    if (hidden <= 0.f) return b.viewMin[axis] > b.contentMin[axis] ? 1.f : 0.f;
    return (b.viewMin[axis] - b.contentMin[axis]) / hidden;
}

void ScrollView::SetNormalized(float value, int axis) {
    if (!content || !std::isfinite(value)) return;
    const Bounds b = GetBounds();
    const float hidden = b.contentSize()[axis] - b.viewSize()[axis];
    // Value 0 aligns the low edges. With 200 units hidden and value 0.5, the content's low edge
    // goes 100 below the view's.
    const float targetMin = b.viewMin[axis] - value * hidden;
    const float delta = targetMin - b.contentMin[axis];
    if (std::abs(delta) > 0.01f) {
        // Written directly, so this also moves an axis whose horizontal or vertical switch is off.
        content->anchoredPosition[axis] += delta;
        onValueChanged.Invoke(normalizedPosition());
    }
    velocity_[axis] = 0.f;
}

void ScrollView::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    std::string path;
    if (fields::Read(j, "content", path)) ctx.Link(content, path);
    if (fields::Read(j, "viewport", path)) ctx.Link(viewport, path);
    fields::Read(j, "horizontal", horizontal);
    fields::Read(j, "vertical", vertical);
    fields::Read(j, "scrollLocked", scrollLocked);
    fields::ReadEnum(j, "movementType", movementType, {"Unrestricted", "Elastic", "Clamped"});
    fields::Read(j, "elasticity", elasticity);
    fields::Read(j, "inertia", inertia);
    fields::Read(j, "decelerationRate", decelerationRate);
    fields::Read(j, "scrollSensitivity", scrollSensitivity);
}

} // namespace engine
