/*
 * Opens a font file on first use and serves it through two libraries, FreeType for glyph lookup
 * and rasterising, HarfBuzz for shaping and metrics. Both read the same bytes in data_, which must
 * stay unchanged while either holds a handle. Calls that need the file go through Load, which
 * tries once and remembers the outcome.
 */
#include "Engine/UI/Text/Font.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <cstddef>

namespace engine {

namespace {
constexpr size_t MaxFontFileBytes = size_t{64} << 20;
}

Font::Font(FT_Library library, std::string path) : library_(library), path_(std::move(path)) {}

// HarfBuzz objects go before the blob they read from, and data_ is freed only after this body has
// run. The FreeType library is borrowed and must still be alive here.
Font::~Font() {
    if (hbFont_) hb_font_destroy(hbFont_);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (blob_) hb_blob_destroy(blob_);
    if (face_) FT_Done_Face(face_);
}

bool Font::loaded() {
    return Load();
}

bool Font::Load() {
    if (tried_) return face_ != nullptr;
    // Set before any work, so a bad file is read and logged once and not again for each glyph.
    tried_ = true;
    if (!library_) return false;
    auto contents = fs::ReadAsset(path_, MaxFontFileBytes);
    if (!contents || contents->empty()) {
        Debug::LogError("Font file missing or unusable: " + path_);
        return false;
    }
    data_ = std::move(*contents);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(data_.data()),
                           static_cast<FT_Long>(data_.size()), 0, &face) != 0) {
        Debug::LogError("Not a font file: " + path_);
        data_.clear();
        return false;
    }
    face_ = face;
    // The blob borrows data_ without copying it, and there is no destroy callback because the
    // string keeps ownership.
    blob_ = hb_blob_create(data_.data(), static_cast<unsigned>(data_.size()), HB_MEMORY_MODE_READONLY,
                           nullptr, nullptr);
    hbFace_ = hb_face_create(blob_, 0);
    hbFont_ = hb_font_create(hbFace_);
    const unsigned upem = hb_face_get_upem(hbFace_);
    upem_ = upem > 0 ? static_cast<float>(upem) : 1000.f;
    // With the scale equal to the em size, HarfBuzz reports positions in font units: at 2048 units
    // per em, an advance of 1024 is half an em.
    hb_font_set_scale(hbFont_, static_cast<int>(upem_), static_cast<int>(upem_));
    hb_font_extents_t extents{};
    // Without usable metrics the defaults of 0.8, 0.2 and 0 ems stay. HarfBuzz gives the descender
    // as negative below the baseline, hence the sign change: -250 of 1000 units becomes 0.25.
    if (hb_font_get_h_extents(hbFont_, &extents) && extents.ascender > 0) {
        ascender_ = static_cast<float>(extents.ascender) / upem_;
        descender_ = static_cast<float>(-extents.descender) / upem_;
        lineGap_ = static_cast<float>(extents.line_gap) / upem_;
    }
    return true;
}

uint32_t Font::GlyphIndex(char32_t codepoint) {
    if (!Load()) return 0;
    return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint));
}

hb_font_t* Font::hbFont() {
    return Load() ? hbFont_ : nullptr;
}

float Font::unitsPerEm() {
    // The result is ignored on purpose: a font that failed to load keeps its initial 1000, so
    // dividing by it still works.
    Load();
    return upem_;
}
float Font::ascender() {
    Load();
    return ascender_;
}
float Font::descender() {
    Load();
    return descender_;
}
float Font::lineGap() {
    Load();
    return lineGap_;
}

bool Font::Rasterize(uint32_t glyph, int pixelSize, Bitmap& out) {
    out = Bitmap{};
    if (!Load() || pixelSize <= 0) return false;
    if (pixelSize_ != pixelSize) {
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        pixelSize_ = pixelSize;
    }
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, since FreeType may pad them beyond the visible width.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * out.width;
        for (int x = 0; x < out.width; ++x) {
            // Mono bitmaps pack eight pixels to a byte, highest bit first: x = 10 reads byte 1
            // with mask 0x20. Pixel modes other than these two leave the coverage at 0.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                dst[x] = row[x];
        }
    }
    return true;
}

} // namespace engine
