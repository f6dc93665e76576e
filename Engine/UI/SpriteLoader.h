#pragma once
#include "Engine/Render/TextureData.h"
#include <string>

namespace engine {

// Sprite images by content path ("UI/Icons/Cheese.png"; ".png" is assumed without an extension),
// decoded once and shared. A missing or unreadable image is logged once and yields null.
class SpriteLoader {
public:
    static TexturePtr Load(const std::string& path);
    static void ClearCache();
};

} // namespace engine
