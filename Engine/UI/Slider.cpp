/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rectangles.
 * Pointer input becomes a fraction of the track and then a value. Changes to the value go through
 * Set, which clamps, stores, updates the visuals and notifies in that order, so listeners already
 * see the new value and layout.
 */
#include "Engine/UI/Slider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/UIFields.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(Slider);

float Slider::Clamp(float v) const {
    // Accepts a range given backwards; std::clamp needs the lower bound first.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = Clamp(v);
    // The visuals are updated even for an unchanged value, since a new minimum or maximum moves
    // its place in the range.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f));
}

void Slider::setMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    // Brings the value back into the range: raising the minimum to 5 with the value at 2 sets 5
    // and notifies.
    SetValue(value_);
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    SetValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    SetValue(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (reversed()) n = 1.f - n;
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        // The cross axis stays stretched. A normalized value of 0.3 from right to left gives n =
        // 0.7, so the fill spans 0.7 to 1 and the handle sits at 0.7.
        Vector2 mn(0.f), mx(1.f);
        if (reversed())
            mn[axis] = n;
        else
            mx[axis] = n;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn(0.f), mx(1.f);
        mn[axis] = mx[axis] = n;
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const Vector2& p) {
    // The handle travels across its parent; without a handle, across the slider itself.
    RectTransform* area = nullptr;
    if (handleRect && handleRect->transform()->parent())
        area = handleRect->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    if (!area && fillRect && fillRect->transform()->parent())
        area = fillRect->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    const UIRect r = area ? area->GetWorldRect() : RectTransform::FrameOf(gameObject()).world();
    const int axis = horizontal() ? 0 : 1;
    const float len = r.size()[axis];
    if (len <= 0.f) return;
    // A track that starts at 100 and is 200 long turns a pointer at 150 into 0.25, or 0.75 when
    // reversed.
    float n = std::clamp((p[axis] - r.min()[axis]) / len, 0.f, 1.f);
    if (reversed()) n = 1.f - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The direction and both rectangles are public fields that can change without a call, so the
    // layout is renewed here.
    UpdateVisuals();
}

void Slider::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    Selectable::Deserialize(j, ctx);
    fields::ReadEnum(j, "direction", direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    fields::Read(j, "minValue", min_);
    fields::Read(j, "maxValue", max_);
    fields::Read(j, "wholeNumbers", whole_);
    // Read after the range: with the default maximum of 1, a stored 50 would be cut to 1. Without
    // a stored value, the current one is still fitted to the new range.
    float v = value_;
    if (fields::Read(j, "value", v))
        SetValueWithoutNotify(v);
    else
        SetValueWithoutNotify(value_);
    std::string path;
    if (fields::Read(j, "fillRect", path)) ctx.Link(fillRect, path);
    if (fields::Read(j, "handleRect", path)) ctx.Link(handleRect, path);
}

} // namespace engine
