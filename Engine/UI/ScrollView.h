#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

// Scroll list: drags `content` inside `viewport` (this object unless set), with inertia after the
// finger lifts and an elastic pull back past the ends. The mouse wheel scrolls it too.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Freezes the list: drags and the wheel do nothing and inertia stops.
    bool scrollLocked = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to pull back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 40.f;  // canvas units per wheel notch
    Event<Vector2> onValueChanged;   // normalized position

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.f); }
    bool dragging() const { return dragging_; }
    // 0 = left/bottom end, 1 = right/top end.
    Vector2 normalizedPosition() const { return {GetNormalized(0), GetNormalized(1)}; }
    void setNormalizedPosition(const Vector2& v) {
        SetNormalized(v.x, 0);
        SetNormalized(v.y, 1);
    }
    float horizontalNormalizedPosition() const { return GetNormalized(0); }
    float verticalNormalizedPosition() const { return GetNormalized(1); }
    void setHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void setVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    struct Bounds {
        Vector2 viewMin{0.f}, viewMax{0.f}, contentMin{0.f}, contentMax{0.f};
        Vector2 viewSize() const { return viewMax - viewMin; }
        Vector2 contentSize() const { return contentMax - contentMin; }
    };
    bool CanScroll() const { return isActiveAndEnabled() && content && !scrollLocked; }
    // View and content bounds in the content's parent units.
    Bounds GetBounds() const;
    Vector2 UnitScale() const;
    Vector2 CalculateOffset(const Bounds& b, const Vector2& delta) const;
    void SetContentPosition(Vector2 p);
    float GetNormalized(int axis) const;
    void SetNormalized(float value, int axis);

    bool dragging_ = false;
    int dragFinger_ = 0;
    Vector2 pointerStart_{0.f};
    Vector2 contentStart_{0.f};
    Vector2 velocity_{0.f};
    Vector2 prevPosition_{0.f};
    bool scrolling_ = false;
};

} // namespace engine
