/*
 * Turns one finger's position into a stick value and publishes it as two virtual axes. Pressing
 * fixes the centre, Move computes the value from the offset to it, and Release zeroes the value
 * and handle. Distances are measured in screen pixels, while the handle and background are placed
 * in canvas units, hence the scale conversions.
 */
#include "Engine/UI/TouchJoystick.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UIFields.h"

namespace engine {

PIZZERIA_COMPONENT(TouchJoystick);

RectTransform* TouchJoystick::Background() const {
    return background ? background.get() : GetComponent<RectTransform>();
}

void TouchJoystick::OnPointerDown(const PointerEventData& e) {
    if (finger_) return; // one finger drives the stick
    finger_ = e.fingerId;
    RectTransform* bg = Background();
    // A background that is this object itself is not moved. Otherwise its resting place is saved
    // first, for Release to restore.
    if (mode == Mode::Floating && bg && bg->gameObject() != gameObject()) {
        restPosition_ = bg->anchoredPosition;
        const UIFrame f = RectTransform::FrameOf(bg->gameObject());
        bg->anchoredPosition += (e.position - f.world().center()) / f.scale;
    }
    // Read after the background has moved, so a floating stick starts centred under the finger.
    centre_ = bg ? bg->GetWorldRect().center() : e.position;
    Move(e.position);
}

void TouchJoystick::OnDrag(const PointerEventData& e) {
    if (finger_ && *finger_ == e.fingerId) Move(e.position);
}

void TouchJoystick::OnPointerUp(const PointerEventData& e) {
    if (finger_ && *finger_ == e.fingerId) Release();
}

void TouchJoystick::Move(const Vector2& p) {
    RectTransform* bg = Background();
    const float scale = bg ? bg->worldScale().x : 1.f;
    // The floor keeps the division below from hitting zero when the range or scale is 0.
    const float rangePx = std::max(1e-3f, movementRange * scale);
    Vector2 raw = (p - centre_) / rangePx;
    const float len = glm::length(raw);
    if (len > 1.f) raw /= len;
    // The handle uses the offset before the dead zone, so it follows even small movements that
    // publish zero.
    if (handle) handle->anchoredPosition = raw * movementRange;
    const float mag = std::min(len, 1.f);
    const float dz = std::clamp(deadZone, 0.f, 0.999f);
    // Rescales so output starts at 0 at the dead zone's edge and reaches 1 at full range: with a
    // dead zone of 0.1, a deflection of 0.55 gives 0.45 / 0.9 = 0.5. The first test also avoids
    // dividing by a zero mag.
    value_ = mag <= dz ? Vector2(0.f) : raw / mag * ((mag - dz) / (1.f - dz));
    Publish();
}

void TouchJoystick::Release() {
    // Remembered before the reset, so releasing an idle stick does not overwrite the axes with
    // zero.
    const bool was = finger_.has_value() || value_ != Vector2(0.f);
    finger_.reset();
    value_ = Vector2(0.f);
    if (handle) handle->anchoredPosition = Vector2(0.f);
    RectTransform* bg = Background();
    if (mode == Mode::Floating && bg && bg->gameObject() != gameObject())
        bg->anchoredPosition = restPosition_;
    if (was) Publish();
}

void TouchJoystick::Publish() {
    Input::SetVirtualAxis(horizontalAxis, value_.x);
    Input::SetVirtualAxis(verticalAxis, value_.y);
}

void TouchJoystick::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    fields::ReadEnum(j, "mode", mode, {"Fixed", "Floating"});
    fields::Read(j, "movementRange", movementRange);
    fields::Read(j, "deadZone", deadZone);
    fields::Read(j, "horizontalAxis", horizontalAxis);
    fields::Read(j, "verticalAxis", verticalAxis);
    std::string path;
    if (fields::Read(j, "background", path)) ctx.Link(background, path);
    if (fields::Read(j, "handle", path)) ctx.Link(handle, path);
}

} // namespace engine
