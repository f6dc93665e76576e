#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

// One font file: FreeType face for coverage and rasterising, HarfBuzz font for shaping. The file is
// read on first use; a file that is missing or unreadable leaves the font empty (covers nothing).
class Font {
public:
    Font(FT_Library library, std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    bool loaded();
    // Glyph for a code point, 0 when the font does not cover it.
    uint32_t GlyphIndex(char32_t codepoint);
    // Shaping font scaled to font units (positions divide by unitsPerEm to get ems).
    hb_font_t* hbFont();
    float unitsPerEm();
    // Vertical metrics in ems (descender positive, below the baseline).
    float ascender();
    float descender();
    float lineGap();

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0; // pen origin to the bitmap's top-left, y up
        std::vector<uint8_t> coverage;
    };
    // Renders one glyph as 8-bit coverage at a pixel size; false when it cannot be rendered.
    bool Rasterize(uint32_t glyph, int pixelSize, Bitmap& out);

private:
    bool Load();

    FT_Library library_;
    std::string path_;
    bool tried_ = false;
    std::string data_;
    FT_Face face_ = nullptr;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    float upem_ = 1000.f;
    float ascender_ = 0.8f, descender_ = 0.2f, lineGap_ = 0.f;
    int pixelSize_ = 0;
};

} // namespace engine
