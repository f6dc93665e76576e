#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FontSet;

// One glyph out of the shaper, in ems (multiply by the font size in pixels).
struct ShapedGlyph {
    uint32_t glyph = 0;
    int face = 0;
    int cluster = 0; // index of the first code point of its cluster in the paragraph
    float advance = 0.f, xOffset = 0.f, yOffset = 0.f;
};

// A stretch of one bidi level, script and face; glyphs in visual order within the run.
struct ShapedRun {
    int start = 0, end = 0; // code point range in the paragraph
    uint8_t level = 0;
    std::vector<ShapedGlyph> glyphs;
};

// A paragraph shaped once, independent of size: lines are cut from it by code point ranges.
struct ShapedParagraph {
    std::u32string text;
    std::vector<float> advance; // per code point, in ems; a cluster's advance sits on its first
    std::vector<char> breaks;   // line break class after each code point (libunibreak)
    std::vector<uint8_t> clusterStart;
    std::vector<ShapedRun> runs; // logical order
    uint8_t baseLevel = 0;
    int missingGlyphs = 0;
};

class TextShaper {
public:
    // visualOrder: the text is already in display order; it is laid out left to right unchanged.
    static ShapedParagraph Shape(std::u32string text, FontSet& fonts, bool bold, bool visualOrder);
    static bool IsSpace(char32_t c);
};

} // namespace engine
