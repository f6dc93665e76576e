#pragma once
#include "Engine/UI/PointerEvents.h"
#include <optional>
#include <string>

namespace engine {

// Look area: the finger that went down on it drags the view. Its movement this frame (canvas units)
// is `delta()` and is added to the named look axes times `sensitivity`. Other fingers are ignored,
// including ones that merely slide across it.
class TouchField : public Component,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler {
public:
    float sensitivity = 0.1f; // axis units per canvas unit of drag
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    bool pressed() const { return finger_.has_value(); }
    Vector2 delta() const;
    // True while any look area is held (process-wide).
    static bool isPressed();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    void Release();

    std::optional<int> finger_;
    Vector2 delta_{0.f};
    long long deltaFrame_ = -1;
    static inline int pressedCount_ = 0;
};

} // namespace engine
