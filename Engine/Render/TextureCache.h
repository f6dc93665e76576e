#pragma once
#include "Engine/Render/TextureData.h"
#include <GLES3/gl3.h>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// GL textures for image files below Content/ and for CPU TextureData (uploaded on first use, again when
// its version changes, dropped once the data is gone).
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint white() const { return white_; }
    // Repeating, mipmapped; white when the path is empty, unsafe or unreadable (logged once).
    GLuint File(const std::string& contentPath);
    GLuint Data(const TexturePtr& t);
    void DropUnused();

private:
    struct DataEntry {
        std::weak_ptr<TextureData> source;
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0, channels = 0;
    };
    GLuint white_ = 0;
    std::map<std::string, GLuint> files_;
    std::unordered_map<const TextureData*, DataEntry> data_;
};

} // namespace engine
