#pragma once
#include "Engine/UI/UIComponent.h"
#include "Engine/UI/UIDrawBuilder.h"
#include <optional>

namespace engine {

class RectTransform;

// Something drawn in a widget's rectangle. `raycastTarget` graphics catch touches.
class Graphic : public UIComponent {
public:
    Vector4 color{1.f};
    bool raycastTarget = true;
    // Colour transition of a control (Button states); multiplies `color` when drawn.
    Vector4 tint{1.f};

    RectTransform* rectTransform() const;
    UIRect GetWorldRect() const;
    // Colour it is drawn with, before canvas-group alpha.
    Vector4 drawColor() const { return color * tint; }

    // Emits geometry for `rect` (screen pixels) in `color` (tint and group alpha applied).
    virtual void Populate(UIDrawBuilder& out, const UIRect& rect, const Vector4& color) = 0;
    // Finer hit test inside the rectangle (whole rectangle by default).
    virtual bool HitTest(const Vector2& /*screenPoint*/, const UIRect& /*rect*/) const { return true; }
    // Size it would like in canvas units, for layout groups and size fitters; none means "its rect".
    // `width` is the width it may wrap to (canvas units).
    virtual std::optional<Vector2> PreferredSize(float /*width*/) { return std::nullopt; }

    // Change tracking of the UI system: whether anything that shows differs from when it was last
    // remembered (after drawing).
    virtual bool DrawnStateChanged() const { return drawColor() != drawnColor_; }
    virtual void RememberDrawnState() { drawnColor_ = drawColor(); }
    // Screen pixels per canvas unit at the last layout.
    Vector2 frameScale() const { return frameScale_; }
    void setFrameScale(const Vector2& s) { frameScale_ = s; }

    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    Vector4 drawnColor_{-1.f};
    Vector2 frameScale_{1.f};
};

} // namespace engine
