#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace engine {

// Value picker between minValue and maxValue, dragged along its rectangle (or the handle's parent).
// `fillRect` stretches to the value, `handleRect` sits at it.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to [minValue, maxValue] and rounded for whole numbers; notifies on a change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void Awake() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const Vector2& screenPoint);
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
    bool whole_ = false;
};

} // namespace engine
