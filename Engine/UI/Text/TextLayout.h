#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Render/TextureData.h"
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 24.f; // pixels
    TextAlign align = TextAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.f;
    bool bold = false;
    // Input already in visual order (pre-shaped right-to-left text): no bidi reordering.
    bool visualOrder = false;
    // Shrink the font (down to minFontSize) until the text fits the box.
    bool bestFit = false;
    float minFontSize = 10.f;
};

// One glyph to draw: pixel rectangle relative to the box's top-left, and its place in the atlas.
struct GlyphQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
    uint32_t glyph = 0; // glyph id in its face (0: no font had the character)
    int face = 0;       // face in the font set
    int cluster = 0;    // index of the cluster's first code point in the decoded text
    int line = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    TexturePtr atlas;  // one-channel coverage atlas shared by all text
    Vector2 size{0.f}; // extent of the laid-out text
    int lineCount = 0;
    int missingGlyphs = 0; // code points no font could show
    float fontSize = 0.f;  // size used (after best fit)
};

// Shapes (HarfBuzz), orders (FriBidi), breaks lines (libunibreak) and rasterises (FreeType) UTF-8 text
// with font fallback across the scripts of every supported language.
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view utf8, const TextStyle& style, Vector2 boxSize);
    // Atlas generation: bumps when the atlas is rebuilt and earlier results' UVs are stale.
    static uint64_t atlasGeneration();
};

} // namespace engine
