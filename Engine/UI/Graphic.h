#pragma once
#include "Engine/Core/Component.h"
#include "Engine/UI/UIDrawBuilder.h"

namespace engine {

class RectTransform;

// Something drawn in a widget's rectangle. `raycastTarget` graphics catch touches.
class Graphic : public Component {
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

    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;
};

} // namespace engine
