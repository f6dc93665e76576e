#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/UI/UIComponent.h"
#include "Engine/UI/UIRect.h"
#include <optional>

namespace engine {

// Draws this object's graphic (a full-screen dim, say) everywhere except a hole around `target`: its
// rectangle grown by `padding` canvas units, as a rectangle or the ellipse inside it. Touches in the
// hole pass through the graphic to whatever is under it. Without a target there is no hole.
class CutoutMask : public UIComponent {
public:
    enum class Shape { Rectangle, Ellipse };

    Ref<GameObject> target;
    Shape shape = Shape::Rectangle;
    Vector2 padding{0.f};

    // The hole in screen pixels (origin bottom-left), or none.
    std::optional<UIRect> HoleRect() const;
    bool HoleContains(const UIRect& hole, const Vector2& screenPoint) const;

    bool SettingsChanged() const override;
    void RememberSettings() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    struct Settings {
        Shape shape = Shape::Rectangle;
        std::optional<UIRect> hole;
        bool operator==(const Settings&) const = default;
    };
    Settings remembered_{};
};

} // namespace engine
