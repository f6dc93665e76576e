/*
 * Lays out a UTF-8 string in a box and returns textured quads. The text is split into paragraphs,
 * shaped, broken into lines at a given size, optionally shrunk to fit, and placed through the
 * glyph cache. Advances and line widths stay in ems until multiplied by the size, which lets one
 * shaping result serve different sizes. The glyph cache and the shaped texts live in a single
 * TextSystem, used under its mutex.
 */
#include "Engine/UI/Text/TextLayout.h"
#include "Engine/Core/Utf8.h"
#include "Engine/UI/Text/FontSet.h"
#include "Engine/UI/Text/GlyphCache.h"
#include "Engine/UI/Text/TextShaper.h"

#include <algorithm>
#include <cmath>
#include <linebreak.h>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

constexpr float MaxFontSize = 1024.f;
// Larger text reuses bitmaps of this size, stretched, which limits the atlas space one glyph can
// take.
constexpr int MaxRasterSize = 256;
// Tolerance in pixels. Without it, a box exactly as wide as the measured text could wrap its last
// word through float rounding.
constexpr float FitSlack = 0.5f;

struct Paragraph {
    ShapedParagraph shaped;
    std::vector<int> source; // index in the decoded text of each code point
};

// Shaping does not depend on size or box, so labels laid out again (resized, best fit, re-shown)
// reuse it. Emptied when it gets large; texts are short.
constexpr size_t MaxShapedTexts = 512;

struct TextSystem {
    std::mutex mutex;
    GlyphCache cache{FontSet::Shared()};
    std::unordered_map<std::string, std::shared_ptr<const std::vector<Paragraph>>> shaped;
};

TextSystem& System() {
    // Building the cache calls FontSet::Shared first, so the font set finishes construction
    // earlier and is destroyed later than the cache that refers to it.
    static TextSystem system;
    return system;
}

struct Line {
    int paragraph = 0;
    int start = 0, end = 0; // code points drawn, trailing spaces left out
    float width = 0.f;      // ems
};

struct Metrics {
    float ascender = 0.8f, lineHeight = 1.f; // ems
};

// Needed before clamping, because std::clamp lets NaN through.
float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Splits into paragraphs at line ends; tabs become spaces, other control characters are dropped.
std::vector<Paragraph> Split(const std::u32string& text) {
    // Starts with one paragraph, so text without line ends gives one and "a\n" gives two, the
    // second empty.
    std::vector<Paragraph> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only the line feed of a CR LF pair ends the paragraph; otherwise each pair would add a
        // blank line.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85) {
            out.emplace_back();
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        out.back().shaped.text.push_back(c);
        // Dropped characters make the two indices drift apart: in "a\r\nb" the b is code point 0
        // of its paragraph but comes from index 3.
        out.back().source.push_back(static_cast<int>(i));
    }
    return out;
}

float Sum(const std::vector<float>& v, int from, int to) {
    float s = 0.f;
    for (int i = from; i < to; ++i)
        s += v[i];
    return s;
}

// Lines from break opportunities of the logical text; a word wider than the box is cut between clusters.
std::vector<Line> BreakLines(const std::vector<Paragraph>& paragraphs, float size, float maxWidth) {
    std::vector<Line> lines;
    for (int pi = 0; pi < static_cast<int>(paragraphs.size()); ++pi) {
        const ShapedParagraph& p = paragraphs[pi].shaped;
        const int n = static_cast<int>(p.text.size());
        // An empty paragraph still yields a line, which gives blank lines their height.
        if (n == 0) {
            lines.push_back({pi, 0, 0, 0.f});
            continue;
        }
        for (int lineStart = 0; lineStart < n;) {
            float width = 0.f;
            int lastBreak = -1, end = n;
            for (int i = lineStart; i < n; ++i) {
                const float w = p.advance[i];
                // The first code point is accepted at any width, so each line advances even in a
                // box narrower than one glyph. Spaces may hang over the edge, and a cut falls only
                // where a cluster starts.
                if (maxWidth > 0.f && i > lineStart && p.clusterStart[i] && !TextShaper::IsSpace(p.text[i]) &&
                    (width + w) * size > maxWidth + FitSlack) {
                    // Take "to be or" with 0.5 em advances at size 10 in a 25 pixel box: the o of
                    // "or" would reach 35, so the line ends at the last break, index 6. Trimming
                    // leaves "to be", exactly 25 wide.
                    end = lastBreak > lineStart ? lastBreak : i;
                    break;
                }
                width += w;
                if (p.breaks[i] == LINEBREAK_MUSTBREAK && i + 1 < n) {
                    end = i + 1;
                    break;
                }
                if (p.breaks[i] == LINEBREAK_ALLOWBREAK) lastBreak = i + 1;
            }
            // Trailing spaces are left out of the width so that centred and right-aligned lines
            // sit correctly. The next line starts at end, not at trimmed, so those spaces are not
            // carried over.
            int trimmed = end;
            while (trimmed > lineStart && TextShaper::IsSpace(p.text[trimmed - 1]))
                --trimmed;
            lines.push_back({pi, lineStart, trimmed, Sum(p.advance, lineStart, trimmed)});
            lineStart = end;
        }
    }
    return lines;
}

float TextHeight(size_t lineCount, float size, const Metrics& m, float spacing) {
    if (lineCount == 0) return 0.f;
    // The first line counts in full and spacing applies to the lines after it: three lines at size
    // 20, line height 1.2 and spacing 1.5 give 24 * (1 + 2 * 1.5) = 96.
    return size * m.lineHeight * (1.f + static_cast<float>(lineCount - 1) * spacing);
}

// A box side of 0 means no limit in that direction.
bool Fits(const std::vector<Line>& lines, float size, Vector2 box, const Metrics& m, float spacing) {
    if (box.x > 0.f) {
        for (const Line& l : lines)
            if (l.width * size > box.x + FitSlack) return false;
    }
    return box.y <= 0.f || TextHeight(lines.size(), size, m, spacing) <= box.y + FitSlack;
}

struct Piece {
    const ShapedRun* run;
    uint8_t level;
};

// Visual order of a line's runs: from the highest level down to the lowest odd one, reverse every
// stretch at that level or above.
void Reorder(std::vector<Piece>& pieces) {
    if (pieces.empty()) return;
    uint8_t maxLevel = 0, minLevel = 255;
    for (const Piece& p : pieces) {
        maxLevel = std::max(maxLevel, p.level);
        minLevel = std::min(minLevel, p.level);
    }
    // The lowest odd level at or above the minimum: 0 gives 1 and 2 gives 3. For runs A0 B1 C2 D1,
    // level 2 reverses C alone and level 1 then reverses B C D, giving A D C B.
    const int lowestOdd = minLevel | 1;
    for (int level = maxLevel; level >= lowestOdd; --level) {
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level)
                ++j;
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

float AlignOffset(float free, int mode) {
    // Free space is negative when the text overflows; centred text then sticks out equally on both
    // sides.
    return mode == 0 ? 0.f : mode == 1 ? free * 0.5f : free;
}

// Places the glyphs; uv fields hold atlas pixels until the caller normalises them.
void Place(const std::vector<Paragraph>& paragraphs, const std::vector<Line>& lines, float size,
           const TextStyle& style, Vector2 box, const Metrics& m, float spacing, GlyphCache& cache,
           TextLayoutResult& out) {
    out.quads.clear();
    float widest = 0.f;
    for (const Line& l : lines)
        widest = std::max(widest, l.width * size);
    // Without a box width, lines are aligned against the widest line.
    const float areaWidth = box.x > 0.f ? box.x : widest;
    const float height = TextHeight(lines.size(), size, m, spacing);
    const float areaHeight = box.y > 0.f ? box.y : height;
    const float top = AlignOffset(areaHeight - height, static_cast<int>(style.vAlign));
    const float pitch = size * m.lineHeight * spacing;
    // Glyphs are rasterised at whole pixel sizes and k makes up the difference: size 512 uses 256
    // pixel bitmaps with k = 2, and 14.4 uses 14 with k near 1.03.
    const int raster = std::clamp(static_cast<int>(std::lround(size)), 1, MaxRasterSize);
    const float k = size / static_cast<float>(raster);

    std::vector<Piece> pieces;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const Paragraph& para = paragraphs[line.paragraph];
        // Computed from the line index and then rounded, so rounding errors do not add up from
        // line to line.
        const float baseline = std::round(top + m.ascender * size + static_cast<float>(li) * pitch);
        float x = AlignOffset(areaWidth - line.width * size, static_cast<int>(style.align));
        pieces.clear();
        // A run can span several lines. It is taken whole here, and the cluster test below keeps
        // only the glyphs of this line.
        for (const ShapedRun& run : para.shaped.runs)
            if (run.start < line.end && run.end > line.start) pieces.push_back({&run, run.level});
        Reorder(pieces);
        for (const Piece& piece : pieces) {
            for (const ShapedGlyph& g : piece.run->glyphs) {
                if (g.cluster < line.start || g.cluster >= line.end) continue;
                const float gx = x + g.xOffset * size, gy = baseline - g.yOffset * size;
                // The pen moves before the cache lookup, so spaces and glyphs without a bitmap
                // still take up their advance.
                x += g.advance * size;
                const GlyphCache::Entry* e = cache.Get(g.face, g.glyph, raster);
                if (!e || e->rect.w <= 0) continue;
                GlyphQuad q;
                q.min = {std::round(gx) + static_cast<float>(e->left) * k,
                         gy - static_cast<float>(e->top) * k};
                q.max = q.min + Vector2(static_cast<float>(e->rect.w), static_cast<float>(e->rect.h)) * k;
                q.uvMin = {static_cast<float>(e->rect.x), static_cast<float>(e->rect.y)};
                q.uvMax = q.uvMin + Vector2(static_cast<float>(e->rect.w), static_cast<float>(e->rect.h));
                q.glyph = g.glyph;
                q.face = g.face;
                q.cluster = para.source[g.cluster];
                q.line = static_cast<int>(li);
                out.quads.push_back(q);
            }
        }
    }
    out.size = {widest, height};
    out.lineCount = static_cast<int>(lines.size());
}

} // namespace

TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextStyle& style, Vector2 boxSize) {
    TextSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    FontSet& fonts = FontSet::Shared();
    TextLayoutResult out;
    out.atlas = sys.cache.atlas().texture();

    const float fontSize = std::clamp(FiniteOr(style.fontSize, 24.f), 1.f, MaxFontSize);
    // Capped at the font size, so the best-fit search cannot end above the requested size.
    const float minSize = std::clamp(FiniteOr(style.minFontSize, 1.f), 1.f, fontSize);
    const float spacing = std::clamp(FiniteOr(style.lineSpacing, 1.f), 0.f, 10.f);
    // Negative or non-finite sides become 0, which later steps read as unlimited.
    const Vector2 box{std::max(0.f, FiniteOr(boxSize.x, 0.f)), std::max(0.f, FiniteOr(boxSize.y, 0.f))};
    out.fontSize = fontSize;
    if (utf8.empty()) return out;

    std::shared_ptr<const std::vector<Paragraph>> holder;
    std::string key(utf8);
    // Weight and order change the shaping, so they belong in the key. The flags are always the
    // last byte, which keeps keys of different texts apart.
    key.push_back(static_cast<char>((style.bold ? 1 : 0) | (style.visualOrder ? 2 : 0)));
    auto& cached = sys.shaped[key];
    if (!cached) {
        auto shaped = std::make_shared<std::vector<Paragraph>>(Split(utf8::Decode(utf8)));
        for (Paragraph& p : *shaped)
            p.shaped = TextShaper::Shape(std::move(p.shaped.text), fonts, style.bold, style.visualOrder);
        // The lookup above has already inserted this text, so the 513th one triggers the clear.
        // Clearing leaves the cached reference dangling, hence the fresh lookup by key.
        if (sys.shaped.size() > MaxShapedTexts) {
            sys.shaped.clear();
            sys.shaped[key] = shaped;
        } else {
            cached = shaped;
        }
        holder = shaped;
    } else {
        holder = cached;
    }
    const std::vector<Paragraph>& paragraphs = *holder;
    for (const Paragraph& p : paragraphs)
        out.missingGlyphs += p.shaped.missingGlyphs;

    Metrics m;
    // Line metrics come from the primary face even when fallback fonts supply glyphs, so the line
    // height does not change with the characters used.
    if (Font* primary = fonts.face(fonts.primaryFace(style.bold)); primary && primary->loaded()) {
        m.ascender = primary->ascender();
        m.lineHeight = primary->ascender() + primary->descender() + primary->lineGap();
    }

    const float wrapWidth = style.wrap ? box.x : 0.f;
    float size = fontSize;
    std::vector<Line> lines = BreakLines(paragraphs, size, wrapWidth);
    if (style.bestFit && !Fits(lines, size, box, m, spacing)) {
        // Largest whole pixel size that fits, never below the minimum.
        int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::ceil(fontSize)) - 1;
        float best = minSize;
        // Binary search, relying on smaller sizes fitting whenever a larger one does. For size 24
        // and minimum 10 it covers 10 to 23, trying 16 first, as 24 has already failed. If nothing
        // fits, the minimum is used and the text overflows.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const float s = static_cast<float>(mid);
            if (Fits(BreakLines(paragraphs, s, wrapWidth), s, box, m, spacing)) {
                best = s;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = std::max(best, minSize);
        lines = BreakLines(paragraphs, size, wrapWidth);
    }
    out.fontSize = size;

    // A glyph that filled the atlas clears it, which loses the glyphs placed before: place again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t rebuilds = sys.cache.rebuilds();
        Place(paragraphs, lines, size, style, box, m, spacing, sys.cache, out);
        if (sys.cache.rebuilds() == rebuilds) break;
    }
    // Normalised only after placement, because the atlas may grow halfway through. Pixel positions
    // survive that, but fractions do not: x = 64 is 0.25 of a 256 wide atlas and 0.125 of a 512
    // wide one.
    const TextureData& atlas = *out.atlas;
    const Vector2 texel{1.f / static_cast<float>(atlas.width), 1.f / static_cast<float>(atlas.height)};
    for (GlyphQuad& q : out.quads) {
        q.uvMin *= texel;
        q.uvMax *= texel;
    }
    return out;
}

uint64_t TextLayout::atlasGeneration() {
    TextSystem& sys = System();
    // The mutex is not recursive, so this must not be called from code that already holds it, such
    // as the steps inside Layout.
    std::lock_guard lock(sys.mutex);
    return sys.cache.atlas().generation();
}

} // namespace engine
