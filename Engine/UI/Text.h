#pragma once
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text/TextLayout.h"
#include <string>

namespace engine {

// A text label laid out by TextLayout inside the widget's rectangle. Sizes are canvas units and
// scale with the canvas.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() { raycastTarget = false; } // labels do not catch touches unless asked to

    std::string text;
    float fontSize = 24.f;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10.f;
    float lineSpacing = 1.f;
    bool bold = false;
    // The string is already in visual order (pre-shaped right-to-left text).
    bool visualOrder = false;

    // Reads an alignment by its name ("MiddleCenter"); false when the key is absent or unknown.
    static bool ReadAlignment(const nlohmann::json& j, const char* key, Alignment& out);

    TextStyle style(float scale) const;
    // Layout of the current text in the widget's current rectangle (cached).
    const TextLayoutResult& layout();

    void Populate(UIDrawBuilder& out, const UIRect& rect, const Vector4& color) override;
    std::optional<Vector2> PreferredSize(float width) override;
    bool DrawnStateChanged() const override;
    void RememberDrawnState() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    const TextLayoutResult& LayoutFor(const UIRect& rect, float scale);

    struct Key {
        std::string text;
        TextStyle style;
        Vector2 box{0.f};
        uint64_t generation = 0;
    };
    Key key_;
    bool cached_ = false;
    TextLayoutResult result_;
    Key drawn_; // text and style at the last RememberDrawnState (box unused)
};

} // namespace engine
