/*
 * Loads images from the content folder as four-channel textures and caches them under the path as
 * passed in. A load checks the path, adds an extension if there is none, decodes the bytes and
 * copies the pixels. Failures are cached as null too, so a missing sprite isn't tried again until
 * ClearCache.
 */
#include "Engine/UI/SpriteLoader.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <cstdint>
#include <map>
#include <stb_image.h>

namespace engine {

namespace {
std::map<std::string, TexturePtr>& SpriteCache() {
    static std::map<std::string, TexturePtr> c;
    return c;
}
} // namespace

TexturePtr SpriteLoader::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& cache = SpriteCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    TexturePtr result;
    if (!Resources::IsSafePath(path)) {
        Debug::LogError("Refused sprite path: " + path);
    } else {
        std::string file = fs::Join(Application::contentPath(), path);
        const size_t slash = path.find_last_of('/');
        // The search starts at the last slash, so a dot in a folder name doesn't count: a.b/icon
        // becomes a.b/icon.png.
        if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) file += ".png";
        int w = 0, h = 0, n = 0;
        const auto bytes = fs::ReadAsset(file);
        // The flag is shared with the 3D texture loader, which flips: sprites keep their top row first.
        stbi_set_flip_vertically_on_load(0);
        stbi_uc* px = bytes && bytes->size() <= static_cast<size_t>(INT32_MAX)
                          ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                  static_cast<int>(bytes->size()), &w, &h, &n, 4)
                          : nullptr;
        if (px) {
            auto t = std::make_shared<TextureData>();
            t->width = w;
            t->height = h;
            t->channels = 4;
            // The sizes are widened before multiplying, so the product isn't computed in int.
            // Copying lets the decoder's buffer be freed right away.
            t->pixels.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            stbi_image_free(px);
            result = t;
        } else {
            Debug::LogWarning("Could not load sprite " + path + ": " +
                              (bytes ? stbi_failure_reason() : "no such file"));
        }
    }
    cache[path] = result;
    return result;
}

void SpriteLoader::ClearCache() {
    // Drops only the cache's references; textures still held elsewhere stay alive.
    SpriteCache().clear();
}

} // namespace engine
