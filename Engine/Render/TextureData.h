#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// CPU-side image; the renderer uploads it and re-uploads when `version` changes.
struct TextureData {
    int width = 0;
    int height = 0;
    int channels = 4; // 1 = alpha/coverage (glyph atlases), 4 = RGBA8
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
    bool linearFilter = true;
};

using TexturePtr = std::shared_ptr<TextureData>;

} // namespace engine
