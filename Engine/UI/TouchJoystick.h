#pragma once
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectTransform.h"
#include <optional>
#include <string>

namespace engine {

// On-screen stick. The finger that went down on it drives it; the handle follows the finger within
// `movementRange`, the output is in [-1, 1] per axis (length at most 1) with a dead zone, and it is
// published as the named input axes. Lifting the finger returns it to zero. Floating sticks move their
// background to where the finger went down.
class TouchJoystick : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Fixed;
    float movementRange = 100.f;   // canvas units from centre to full deflection
    float deadZone = 0.1f;         // fraction of the range that reads as zero
    Ref<RectTransform> background; // this object unless set
    Ref<RectTransform> handle;     // child of the background, centred on it
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    Vector2 value() const { return value_; }
    bool isPressed() const { return finger_.has_value(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void OnDisable() override { Release(); }
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    RectTransform* Background() const;
    void Move(const Vector2& screenPoint);
    void Release();
    void Publish();

    std::optional<int> finger_;
    Vector2 centre_{0.f};
    Vector2 value_{0.f};
    Vector2 restPosition_{0.f};
};

} // namespace engine
