/*
 * Packs glyph bitmaps into one texture as horizontal shelves filled from left to right, with
 * nextY_ marking where the next shelf starts. Allocate only reserves space, and Write fills it
 * afterwards. Single rectangles are not given back; Clear releases them together. Changes to the
 * pixels raise the texture's version.
 */
#include "Engine/UI/Text/GlyphAtlas.h"
#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int Padding = 1;
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : texture_(std::make_shared<TextureData>()) {
    initialSize = std::clamp(initialSize, 16, 8192);
    maxSize_ = std::clamp(maxSize, initialSize, 8192);
    texture_->width = initialSize;
    texture_->height = initialSize;
    texture_->channels = 1;
    texture_->pixels.assign(static_cast<size_t>(initialSize) * initialSize, 0);
}

std::optional<GlyphAtlas::Rect> GlyphAtlas::Allocate(int w, int h) {
    // Blank glyphs such as a space succeed with an empty rectangle and take no room.
    if (w <= 0 || h <= 0) return Rect{0, 0, 0, 0};
    const int pw = w + Padding, ph = h + Padding;
    // Growing cannot help here, so the call fails before enlarging the texture for nothing.
    if (pw > maxSize_ || ph > maxSize_) return std::nullopt;
    for (;;) {
        // Shelf that wastes the least height; a new shelf when none fits.
        Shelf* best = nullptr;
        for (Shelf& s : shelves_) {
            if (s.height >= ph && s.x + pw <= texture_->width && (!best || s.height < best->height))
                best = &s;
        }
        // A shelf may be about half again as tall as needed: for ph = 20 the limit is 20 + 10 + 2
        // = 32. Taller ones wait until no new shelf can be opened.
        if (best && best->height <= ph + ph / 2 + 2) {
            Rect r{best->x, best->y, w, h};
            best->x += pw;
            return r;
        }
        if (nextY_ + ph <= texture_->height && pw <= texture_->width) {
            shelves_.push_back({nextY_, ph, pw});
            nextY_ += ph;
            return Rect{0, shelves_.back().y, w, h};
        }
        // Wasting height on a tall shelf is still preferred to growing, which would invalidate
        // coordinates already handed out.
        if (best) {
            Rect r{best->x, best->y, w, h};
            best->x += pw;
            return r;
        }
        if (!Grow()) return std::nullopt;
    }
}

bool GlyphAtlas::Grow() {
    const int oldW = texture_->width, oldH = texture_->height;
    const int newW = std::min(oldW * 2, maxSize_), newH = std::min(oldH * 2, maxSize_);
    if (newW == oldW && newH == oldH) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(newW) * newH, 0);
    // Copied row by row because the row length changes. Pixel positions stay the same, so the
    // shelves and allocated rectangles remain valid.
    for (int y = 0; y < oldH; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * newW,
                    texture_->pixels.data() + static_cast<size_t>(y) * oldW, static_cast<size_t>(oldW));
    texture_->pixels = std::move(pixels);
    texture_->width = newW;
    texture_->height = newH;
    ++texture_->version;
    ++generation_;
    return true;
}

void GlyphAtlas::Write(const Rect& rect, const uint8_t* coverage, int pitch) {
    if (rect.w <= 0 || rect.h <= 0 || !coverage) return;
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > texture_->width || rect.y + rect.h > texture_->height)
        return;
    for (int y = 0; y < rect.h; ++y)
        std::memcpy(texture_->pixels.data() + static_cast<size_t>(rect.y + y) * texture_->width + rect.x,
                    coverage + static_cast<size_t>(y) * pitch, static_cast<size_t>(rect.w));
    ++texture_->version;
}

void GlyphAtlas::Clear() {
    std::fill(texture_->pixels.begin(), texture_->pixels.end(), 0);
    shelves_.clear();
    nextY_ = 0;
    ++texture_->version;
    ++generation_;
}

} // namespace engine
