/*
 * Turns one finger's drag into look-axis input. Pressing claims the finger, drags from that finger
 * add to this frame's delta and to the axes, and Release gives it up. A static count of held
 * fields backs isPressed.
 */
#include "Engine/UI/TouchField.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

PIZZERIA_COMPONENT(TouchField);

bool TouchField::isPressed() {
    return pressedCount_ > 0;
}

Vector2 TouchField::delta() const {
    // A total from an earlier frame reads as zero, so nothing has to reset it when the finger
    // rests.
    return deltaFrame_ == Time::frameCount() ? delta_ : Vector2(0.f);
}

void TouchField::OnPointerDown(const PointerEventData& e) {
    if (finger_) return;
    finger_ = e.fingerId;
    ++pressedCount_;
}

void TouchField::OnDrag(const PointerEventData& e) {
    if (!finger_ || *finger_ != e.fingerId) return;
    // With a scale of 2, a 30-pixel drag is 15 canvas units, or 1.5 axis units at the default
    // sensitivity.
    Vector2 scale = RectTransform::FrameOf(gameObject()).scale;
    if (scale.x == 0.f || scale.y == 0.f) scale = Vector2(1.f);
    const Vector2 d = e.delta / scale;
    if (deltaFrame_ != Time::frameCount()) {
        delta_ = Vector2(0.f);
        deltaFrame_ = Time::frameCount();
    }
    delta_ += d;
    Input::AddAxisDelta(horizontalAxis, d.x * sensitivity);
    Input::AddAxisDelta(verticalAxis, d.y * sensitivity);
}

void TouchField::OnPointerUp(const PointerEventData& e) {
    if (finger_ && *finger_ == e.fingerId) Release();
}

void TouchField::Release() {
    // Reached from pointer up, disable and destroy; this check lowers the shared count once per
    // press.
    if (!finger_) return;
    finger_.reset();
    if (pressedCount_ > 0) --pressedCount_;
}

void TouchField::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "sensitivity", sensitivity);
    fields::Read(j, "horizontalAxis", horizontalAxis);
    fields::Read(j, "verticalAxis", verticalAxis);
}

} // namespace engine
