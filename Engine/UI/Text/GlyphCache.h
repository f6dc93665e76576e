#pragma once
#include "Engine/UI/Text/GlyphAtlas.h"
#include <cstdint>
#include <unordered_map>

namespace engine {

class FontSet;

// Rasterised glyphs by (face, glyph id, pixel size), rendered into the atlas on first request. A full
// atlas is cleared and refilled with what is asked for next; rebuilds() counts those clears.
class GlyphCache {
public:
    struct Entry {
        GlyphAtlas::Rect rect; // pixels in the atlas; empty for blank glyphs
        int left = 0, top = 0; // pen origin to the bitmap's top-left, y up
    };

    explicit GlyphCache(FontSet& fonts, int initialSize = 256, int maxSize = 2048);

    // Null when the face does not exist or the glyph cannot be rendered.
    const Entry* Get(int face, uint32_t glyph, int pixelSize);

    GlyphAtlas& atlas() { return atlas_; }
    uint64_t rebuilds() const { return rebuilds_; }
    size_t size() const { return entries_.size(); }

private:
    FontSet& fonts_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t rebuilds_ = 0;
};

} // namespace engine
