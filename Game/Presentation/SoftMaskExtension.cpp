/*
 * Builds the spotlight's cut-out by copying a sprite's alpha channel, inverted, into a new
 * one-channel texture.
 */
#include "Game/Presentation/SoftMaskExtension.h"
#include <memory>

namespace SoftMaskExtension {

engine::TexturePtr CreateSpriteWithInvertedAlpha(const engine::TextureData* sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return nullptr;
    if (sprite->channels != 1 && sprite->channels != 4) return nullptr;
    const size_t count = static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height);
    const size_t stride = static_cast<size_t>(sprite->channels);
    // The pixel buffer must cover the stated size, or the loop below would read past its end.
    if (sprite->pixels.size() < count * stride) return nullptr;
    auto out = std::make_shared<engine::TextureData>();
    out->width = sprite->width;
    out->height = sprite->height;
    out->channels = 1;
    out->linearFilter = sprite->linearFilter;
    // One byte per pixel: alpha 255 becomes 0, 64 becomes 191 and 0 becomes 255.
    out->pixels.resize(count);
    // The alpha is the last channel of each pixel (the only one of an alpha texture).
    for (size_t i = 0; i < count; ++i)
        out->pixels[i] = static_cast<uint8_t>(255 - sprite->pixels[i * stride + stride - 1]);
    return out;
}

} // namespace SoftMaskExtension
