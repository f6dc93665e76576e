/*
 * Turns a label's string and style fields into glyph quads for the UI draw list. Drawing and
 * layout queries share LayoutFor, which keeps one result and redoes it only when the text, style,
 * box size or atlas generation differs. PreferredSize goes around that cache because it measures
 * in a different box. Change detection compares against a separate snapshot of text and style,
 * taken at scale 1.
 */
#include "Engine/UI/Text.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"

namespace engine {

PIZZERIA_COMPONENT(Text);

namespace {
// Has to compare each field that style() fills in. One left out would let LayoutFor hand back a
// stale layout and DrawnStateChanged miss an edit.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.align == b.align && a.vAlign == b.vAlign && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.bold == b.bold && a.visualOrder == b.visualOrder &&
           a.bestFit == b.bestFit && a.minFontSize == b.minFontSize;
}
} // namespace

bool Text::ReadAlignment(const nlohmann::json& j, const char* key, Alignment& out) {
    return fields::ReadEnum(j, key, out,
                            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
}

TextStyle Text::style(float scale) const {
    TextStyle s;
    s.fontSize = fontSize * scale;
    // The enum runs row by row with three columns to a row, so LowerCenter (7) gives column 7 % 3
    // = 1 and row 7 / 3 = 2. Reordering Alignment would break this split.
    const int a = static_cast<int>(alignment);
    s.align = static_cast<TextAlign>(a % 3);
    s.vAlign = static_cast<TextVAlign>(a / 3);
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.bold = bold;
    s.visualOrder = visualOrder;
    s.bestFit = bestFit;
    s.minFontSize = minFontSize * scale;
    return s;
}

const TextLayoutResult& Text::LayoutFor(const UIRect& rect, float scale) {
    const TextStyle st = style(scale);
    const Vector2 box = rect.size();
    const uint64_t gen = TextLayout::atlasGeneration();
    if (!cached_ || key_.text != text || !SameStyle(key_.style, st) || key_.box != box ||
        key_.generation != gen) {
        result_ = TextLayout::Layout(text, st, box);
        // The generation is read again because the layout just made may itself have grown or
        // cleared the atlas; keeping the earlier value would force a needless second layout on the
        // next call.
        key_ = {text, st, box, TextLayout::atlasGeneration()};
        cached_ = true;
    }
    return result_;
}

const TextLayoutResult& Text::layout() {
    const UIFrame f = RectTransform::FrameOf(gameObject());
    return LayoutFor(f.world(), f.scale.y);
}

bool Text::DrawnStateChanged() const {
    // Compared at scale 1, so this test reacts to edits of the label's own fields and not to a
    // change of canvas scale.
    return Graphic::DrawnStateChanged() || drawn_.text != text || !SameStyle(drawn_.style, style(1.f));
}

void Text::RememberDrawnState() {
    Graphic::RememberDrawnState();
    drawn_.text = text;
    drawn_.style = style(1.f);
}

std::optional<Vector2> Text::PreferredSize(float width) {
    // Measured at the drawn scale so the glyphs are the ones drawing will use.
    const float scale = frameScale().y > 0.f ? frameScale().y : 1.f;
    TextStyle st = style(scale);
    // Best fit could shrink the text to the box, while the caller wants the size at the full font
    // size.
    st.bestFit = false;
    constexpr float kUnbounded = 1e6f;
    const Vector2 box{wrap && width > 0.f ? width * scale : kUnbounded, kUnbounded};
    const TextLayoutResult r = TextLayout::Layout(text, st, box);
    // Back from drawn pixels to canvas units: at scale 2 a width of 200 is measured in a 400 pixel
    // box, and a 300 pixel result is returned as 150.
    return r.size / scale;
}

void Text::Populate(UIDrawBuilder& out, const UIRect& rect, const Vector4& color) {
    // Scaled to nothing (a panel hidden or popping in by its scale): no glyphs at full size.
    if (text.empty() || frameScale().x == 0.f || frameScale().y == 0.f) return;
    const float scale = rect.height != 0.f ? frameScale().y : 1.f;
    const TextLayoutResult& r = LayoutFor(rect, scale);
    if (!r.atlas) return;
    // The rectangle has its origin at the bottom left with y up, while quads count down from the
    // top: on a 1080 high screen, y 100 and height 50 give a top of 930.
    const Vector2 topLeft{rect.x, out.screenSize().y - (rect.y + rect.height)};
    for (const GlyphQuad& q : r.quads)
        out.AddQuadTopLeft(topLeft + q.min, topLeft + q.max, q.uvMin, q.uvMax, color, r.atlas);
}

void Text::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    Graphic::Deserialize(j, ctx);
    fields::Read(j, "text", text);
    fields::Read(j, "fontSize", fontSize);
    // Short forms centre vertically: "left", "center", "right".
    std::string align;
    if (fields::Read(j, "alignment", align)) {
        if (fields::SameName(align, "left"))
            alignment = Alignment::MiddleLeft;
        else if (fields::SameName(align, "center"))
            alignment = Alignment::MiddleCenter;
        else if (fields::SameName(align, "right"))
            alignment = Alignment::MiddleRight;
    }
    ReadAlignment(j, "alignment", alignment);
    fields::Read(j, "wrap", wrap);
    fields::Read(j, "bestFit", bestFit);
    fields::Read(j, "minFontSize", minFontSize);
    fields::Read(j, "lineSpacing", lineSpacing);
    fields::Read(j, "bold", bold);
    fields::Read(j, "visualOrder", visualOrder);
}

} // namespace engine
