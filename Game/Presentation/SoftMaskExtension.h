#pragma once
#include "Engine/Render/TextureData.h"

// Cut-out shapes for the spotlight mask, made at run time from ordinary sprites.
namespace SoftMaskExtension {
// A single-channel alpha texture of the sprite's size whose alpha is 1 - the sprite's alpha: opaque
// around the shape, clear where the sprite was opaque. Null for a missing or malformed sprite.
engine::TexturePtr CreateSpriteWithInvertedAlpha(const engine::TextureData* sprite);
} // namespace SoftMaskExtension
