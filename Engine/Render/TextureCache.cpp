/*
 * Turns image files and CPU pixel data into GL textures, with one shared 1x1 white texture
 * standing in for unusable sources, so a shader can multiply by the result without a special case.
 * File textures are kept per path until the cache is destroyed. Data textures are keyed by object
 * address, with a weak_ptr to tell when that object has gone, and DropUnused() must be called to
 * free the ones left behind. A GL context has to be current, during destruction as well.
 */
#include "Engine/Render/TextureCache.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <cstdint>
#include <stb_image.h>

namespace engine {

TextureCache::TextureCache() {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_);
    // Paths that failed to load hold the shared white id, which is already deleted above.
    for (auto& [p, id] : files_)
        if (id != white_) glDeleteTextures(1, &id);
    for (auto& [k, e] : data_)
        glDeleteTextures(1, &e.id);
}

GLuint TextureCache::File(const std::string& path) {
    if (path.empty()) return white_;
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    GLuint id = white_;
    if (!Resources::IsSafePath(path)) {
        Debug::LogError("Refused texture path: " + path);
    } else {
        int w = 0, h = 0, n = 0;
        const std::string file = fs::Join(Application::contentPath(), path);
        const auto bytes = fs::ReadAsset(file);
        stbi_set_flip_vertically_on_load(1); // UV (0,0) is the image's bottom-left
        // The decoder takes an int length, so larger files are refused. The last argument forces
        // four channels whatever the file has, matching the RGBA upload below.
        unsigned char* px = bytes && bytes->size() <= static_cast<size_t>(INT32_MAX)
                                ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                        static_cast<int>(bytes->size()), &w, &h, &n, 4)
                                : nullptr;
        stbi_set_flip_vertically_on_load(0); // the setting is process-wide: back to the default
        if (!px) {
            Debug::LogWarning("Could not read texture " + file);
        } else {
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            stbi_image_free(px);
        }
    }
    // Failures are stored as well, so a bad path is not read again on each call; a file that
    // appears later is not picked up.
    files_[path] = id;
    return id;
}

// An upload leaves the texture bound, while the early returns bind nothing, so callers must bind
// the returned id themselves.
GLuint TextureCache::Data(const TexturePtr& t) {
    // The size test keeps GL from reading past the pixels: a 2x2 RGBA image needs 16 bytes. The
    // cast comes first so that the product is not computed in int.
    if (!t || t->width <= 0 || t->height <= 0 || (t->channels != 1 && t->channels != 4) ||
        t->pixels.size() < static_cast<size_t>(t->width) * t->height * t->channels)
        return white_;
    DataEntry& e = data_[t.get()];
    // A new object can get the address of a dead one, so a matching key is not enough. A stale
    // entry loses its texture and starts over; a newly inserted entry also passes through here.
    if (e.source.expired() || e.source.lock() != t) {
        if (e.id) glDeleteTextures(1, &e.id);
        e = DataEntry{};
        e.source = t;
    }
    // Only the version is compared, so a changed pixel or linearFilter has no effect until the
    // version changes.
    if (e.id && e.version == t->version) return e.id;
    const bool fresh = !e.id;
    if (fresh) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = t->channels == 1 ? GL_RED : GL_RGBA;
    // Storage is allocated anew only when the size or channel count differs; otherwise the pixels
    // are overwritten in place.
    if (fresh || e.width != t->width || e.height != t->height || e.channels != t->channels) {
        glTexImage2D(GL_TEXTURE_2D, 0, t->channels == 1 ? GL_R8 : GL_RGBA8, t->width, t->height, 0, format,
                     GL_UNSIGNED_BYTE, t->pixels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, format, GL_UNSIGNED_BYTE,
                        t->pixels.data());
    }
    const GLint filter = t->linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = t->version;
    e.width = t->width;
    e.height = t->height;
    e.channels = t->channels;
    return e.id;
}

void TextureCache::DropUnused() {
    for (auto it = data_.begin(); it != data_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = data_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
