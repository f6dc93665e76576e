/*
 * Exercises glyph storage at two levels: first the atlas alone, filled with random blocks until it
 * refuses one, then the cache that serves glyphs from such an atlas and rebuilds it when full.
 * Both tests compare the generation counter, which a clear or a rebuild must raise, and read the
 * texture back to confirm that pixels lie where the rectangles say.
 */
#include "Engine/UI/Text/FontSet.h"
#include "Engine/UI/Text/GlyphAtlas.h"
#include "Engine/UI/Text/GlyphCache.h"

#include <gtest/gtest.h>
#include <random>

using namespace engine;

namespace {

// Strict comparisons let neighbours share an edge: x 0 with width 5 and x 5 do not overlap.
bool Overlap(const GlyphAtlas::Rect& a, const GlyphAtlas::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

TEST(TextAtlasTest, PacksWithoutOverlapAndKeepsPixelsWhenGrowing) {
    GlyphAtlas atlas(64, 256);
    const TexturePtr texture = atlas.texture();
    // The fixed seed repeats the same block sizes on each run: widths 2 to 21, heights 2 to 25.
    std::mt19937 rng(3);
    std::vector<GlyphAtlas::Rect> rects;
    std::vector<uint8_t> fills;
    uint64_t generation = atlas.generation();
    for (;;) {
        const int w = 2 + static_cast<int>(rng() % 20), h = 2 + static_cast<int>(rng() % 24);
        auto r = atlas.Allocate(w, h);
        if (!r) break;
        ASSERT_EQ(r->w, w);
        ASSERT_EQ(r->h, h);
        ASSERT_GE(r->x, 0);
        ASSERT_GE(r->y, 0);
        ASSERT_LE(r->x + w, texture->width);
        ASSERT_LE(r->y + h, texture->height);
        for (const auto& other : rects)
            ASSERT_FALSE(Overlap(*r, other));
        // Runs from 1 to 254 and wraps, so it is never 0 and consecutive blocks differ: index 253
        // gets 254, index 254 gets 1 again.
        const uint8_t fill = static_cast<uint8_t>(1 + rects.size() % 254);
        std::vector<uint8_t> block(static_cast<size_t>(w) * h, fill);
        atlas.Write(*r, block.data(), w);
        rects.push_back(*r);
        fills.push_back(fill);
        if (atlas.generation() != generation) {
            generation = atlas.generation();
            ASSERT_EQ(atlas.texture(), texture); // same texture object, resized in place
        }
    }
    EXPECT_EQ(texture->width, 256);
    EXPECT_EQ(texture->height, 256);
    EXPECT_GT(rects.size(), 100u);
    EXPECT_EQ(texture->pixels.size(), 256u * 256u);
    // Every block still holds its own value after all the growing.
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                ASSERT_EQ(texture->pixels[static_cast<size_t>(y) * texture->width + x], fills[i]) << i;
    }
    // A block larger than the largest atlas never fits; clearing makes room again.
    EXPECT_FALSE(atlas.Allocate(300, 10));
    // Saved first because Clear changes this same texture object in place.
    const uint64_t version = texture->version;
    atlas.Clear();
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_GT(texture->version, version);
    EXPECT_TRUE(atlas.Allocate(100, 100));
}

TEST(TextAtlasTest, CacheRebuildsAFullAtlasAndKeepsServingGlyphs) {
    FontSet fonts(FontSet::DefaultEntries());
    GlyphCache cache(fonts, 64, 128);
    const auto* a = cache.Get(0, fonts.face(0)->GlyphIndex('A'), 40);
    ASSERT_TRUE(a);
    EXPECT_GT(a->rect.w, 10);
    EXPECT_EQ(cache.Get(0, fonts.face(0)->GlyphIndex('A'), 40), a); // cached, same entry
    const uint64_t generation = cache.atlas().generation();
    // These 58 code points at size 40 are more than the small atlas holds, so at least one rebuild
    // must happen on the way, yet each call still has to return a glyph.
    for (char32_t c = 'A'; c <= 'z'; ++c)
        ASSERT_TRUE(cache.Get(0, fonts.face(0)->GlyphIndex(c), 40));
    EXPECT_GT(cache.rebuilds(), 0u);
    EXPECT_GT(cache.atlas().generation(), generation);
    // After a rebuild the newest glyph is in the atlas with its coverage.
    const auto* z = cache.Get(0, fonts.face(0)->GlyphIndex('z'), 40);
    ASSERT_TRUE(z);
    int ink = 0;
    const auto& tex = *cache.atlas().texture();
    for (int y = z->rect.y; y < z->rect.y + z->rect.h; ++y)
        for (int x = z->rect.x; x < z->rect.x + z->rect.w; ++x)
            ink += tex.pixels[static_cast<size_t>(y) * tex.width + x];
    EXPECT_GT(ink, 0);
    // Blank glyphs and unknown faces are harmless.
    const auto* space = cache.Get(0, fonts.face(0)->GlyphIndex(' '), 40);
    ASSERT_TRUE(space);
    // A space has nothing to draw but still gets an entry, with zero width, while the unknown face
    // 99 gives null.
    EXPECT_EQ(space->rect.w, 0);
    EXPECT_EQ(cache.Get(99, 1, 40), nullptr);
}
