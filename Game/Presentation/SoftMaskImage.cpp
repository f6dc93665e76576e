/*
 * Decides whether a touch hits the image by reading the alpha of the texture pixel under it.
 */
#include "Game/Presentation/SoftMaskImage.h"
#include "Engine/Core/ComponentRegistry.h"
#include <algorithm>

PIZZERIA_COMPONENT(SoftMaskImage);

bool SoftMaskImage::HitTest(const engine::Vector2& p, const engine::UIRect& rect) const {
    const engine::TextureData* t = texture().get();
    // Without a positive threshold, a usable texture or a non-empty rectangle, the whole image
    // catches touches.
    if (alphaHitTestMinimumThreshold <= 0.f || !t || t->width <= 0 || t->height <= 0 || rect.empty())
        return true;
    const size_t stride = static_cast<size_t>(t->channels);
    if (t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * stride)
        return true;
    // Texture rows run top to bottom; screen y runs upwards.
    const float u = (p.x - rect.x) / rect.width, v = 1.f - (p.y - rect.y) / rect.height;
    // A point on the right edge gives u = 1, which in a texture 100 wide is column 100; the clamp
    // brings it back to 99.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(t->width)), 0, t->width - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(t->height)), 0, t->height - 1);
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(t->width) + static_cast<size_t>(x)) * stride;
    // Alpha is the last channel; at threshold 0.5 a byte of 128 passes and 127 does not.
    const float a = static_cast<float>(t->pixels[at + stride - 1]) / 255.f;
    return a >= alphaHitTestMinimumThreshold;
}
