/*
 * Finds the atlas rectangle of a glyph, rasterising it on a miss. Entries hold only until a full
 * atlas is cleared, so a caller gathering several must compare rebuilds() before and after.
 */
#include "Engine/UI/Text/GlyphCache.h"
#include "Engine/UI/Text/FontSet.h"

namespace engine {

GlyphCache::GlyphCache(FontSet& fonts, int initialSize, int maxSize)
    : fonts_(fonts), atlas_(initialSize, maxSize) {}

const GlyphCache::Entry* GlyphCache::Get(int face, uint32_t glyph, int pixelSize) {
    if (face < 0 || face > 0xFFFF || pixelSize <= 0 || pixelSize > 0xFFFF) return nullptr;
    // Face in the top 16 bits, pixel size in the next 16, glyph in the low 32. The range check
    // above keeps the fields from overlapping.
    const uint64_t key =
        (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    Font* font = fonts_.face(face);
    if (!font) return nullptr;
    Font::Bitmap bitmap;
    if (!font->Rasterize(glyph, pixelSize, bitmap)) return &entries_[key]; // blank from now on
    auto rect = atlas_.Allocate(bitmap.width, bitmap.height);
    if (!rect) {
        atlas_.Clear();
        // Emptied together with the atlas, since old entries would point at pixels that other
        // glyphs are about to take.
        entries_.clear();
        ++rebuilds_;
        rect = atlas_.Allocate(bitmap.width, bitmap.height);
        if (!rect) return &entries_[key]; // larger than the whole atlas
    }
    atlas_.Write(*rect, bitmap.coverage.data(), bitmap.width);
    Entry& e = entries_[key];
    e.rect = *rect;
    e.left = bitmap.left;
    e.top = bitmap.top;
    return &e;
}

} // namespace engine
