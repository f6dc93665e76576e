#pragma once
#include "Engine/UI/UIComponent.h"
#include "Engine/UI/UIRect.h"

namespace engine {

// Placement of a widget relative to its parent's rectangle. Local units are canvas units (reference
// pixels); `scale` maps them to screen pixels.
struct UIFrame {
    Vector2 pivotWorld{0.f}; // screen position of the pivot
    Vector2 scale{1.f};      // screen pixels per local unit
    UIRect local;            // rectangle relative to the pivot, local units
    UIRect world() const {
        return UIRect{pivotWorld.x + local.x * scale.x, pivotWorld.y + local.y * scale.y,
                      local.width * scale.x, local.height * scale.y};
    }
};

// Anchors, pivot, position and size of a widget. The Transform's local scale scales the widget about
// its pivot and its local x/y offset it (tweens move and scale UI through the Transform).
class RectTransform : public UIComponent {
public:
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.f};
    Vector2 sizeDelta{100.f};

    // Rectangle in screen pixels (origin bottom-left), computed from the parents now.
    UIRect GetWorldRect() const;
    // Rectangle relative to the pivot in local units.
    UIRect rect() const;
    // Screen pixels per local unit (canvas scale times Transform scales).
    Vector2 worldScale() const;

    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretch over the whole parent.
    void Stretch();

    UIFrame ComputeFrame(const UIFrame& parent) const;
    // Frame of any object in a UI tree: a root Canvas covers the screen, objects without a
    // RectTransform take their parent's frame, objects outside any canvas are placed on the screen.
    static UIFrame FrameOf(const GameObject* obj);
    static UIFrame ScreenFrame();

    // Size in local units under a parent of the given size.
    Vector2 SizeIn(const Vector2& parentSize) const {
        return sizeDelta + (anchorMax - anchorMin) * parentSize;
    }
    // Sets the size along an axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size, const Vector2& parentSize);

    bool SettingsChanged() const override;
    void RememberSettings() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    struct Inputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localPosition, localScale;
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsNow() const;
    Inputs remembered_{};
};

} // namespace engine
