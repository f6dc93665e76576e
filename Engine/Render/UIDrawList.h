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

// Stencil use of a command. Keep draws where the stencil equals `stencilRef`; Increment and Decrement
// draw a mask shape where it equals `stencilRef` and raise or lower it there (fully transparent texels
// of the shape leave it alone).
enum class UIStencilOp : uint8_t { Keep, Increment, Decrement };

struct UIDrawCommand {
    TexturePtr texture; // null = plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Vector4 clipRect{0.f}; // x, y, width, height in pixels
    uint8_t stencilRef = 0;
    UIStencilOp stencilOp = UIStencilOp::Keep;
    bool colorWrite = true;
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    bool usesStencil = false; // some command masks or is masked
    // Bumped by the producer on each rebuild, so the renderer uploads only new lists; 0: unknown,
    // uploaded every frame.
    uint64_t version = 0;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        usesStencil = false;
    }
};

} // namespace engine
