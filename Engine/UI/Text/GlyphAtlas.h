#pragma once
#include "Engine/Render/TextureData.h"
#include <optional>
#include <vector>

namespace engine {

// One-channel coverage texture packed in shelves. It doubles in size up to maxSize when full; the
// owner clears it when even that is not enough. Growing and clearing both bump generation(), since
// normalised coordinates handed out earlier no longer hold.
class GlyphAtlas {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    explicit GlyphAtlas(int initialSize = 256, int maxSize = 2048);

    // Room for w×h pixels (kept apart from neighbours by a blank pixel); none when the atlas is full.
    std::optional<Rect> Allocate(int w, int h);
    // Copies coverage rows (pitch bytes apart) into an allocated rectangle.
    void Write(const Rect& rect, const uint8_t* coverage, int pitch);
    void Clear();

    const TexturePtr& texture() const { return texture_; }
    uint64_t generation() const { return generation_; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    bool Grow();

    TexturePtr texture_;
    int maxSize_;
    std::vector<Shelf> shelves_;
    int nextY_ = 0;
    uint64_t generation_ = 1;
};

} // namespace engine
