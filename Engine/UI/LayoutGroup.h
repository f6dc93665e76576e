#pragma once
#include "Engine/UI/Text.h"
#include "Engine/UI/UIComponent.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a row or a column inside `padding`, `spacing` apart,
// aligned by `childAlignment`. With childControl*, it sets the children's sizes to their preferred
// sizes; with childForceExpand*, the children (or their slots) share the room left over. Children are
// anchored to the top-left corner of this rectangle.
class LayoutGroup : public UIComponent {
public:
    struct Padding {
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
        bool operator==(const Padding&) const = default;
    };
    using Alignment = Text::Alignment;

    Padding padding;
    float spacing = 0.f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Size the children ask for plus padding and spacing, for a rectangle of `size` (local units).
    Vector2 PreferredSize(const Vector2& size) const;
    // Sets the children's anchors, positions and (controlled) sizes for a rectangle of `size`.
    void Arrange(const Vector2& size) const;

    bool SettingsChanged() const override;
    void RememberSettings() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Settings {
        Padding padding;
        float spacing;
        Alignment childAlignment;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        bool operator==(const Settings&) const = default;
    };
    Settings SettingsNow() const;
    template <class F> void ForEachChild(F&& f) const;

    bool vertical_;
    Settings remembered_{};
};

} // namespace engine
