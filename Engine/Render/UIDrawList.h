#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Render/TextureData.h"
#include <cstdint>
#include <vector>

namespace engine {

// What the UI toolkit hands the renderer each frame: screen-space triangles in pixels, origin top-left.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Vector4 color;
};

struct UIDrawCommand {
    TexturePtr texture; // null = plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Vector4 clipRect{0.f}; // x, y, width, height in pixels
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace engine
