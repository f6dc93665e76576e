#pragma once
#include "Engine/Render/UIDrawList.h"
#include "Engine/UI/UIRect.h"
#include <optional>

namespace engine {

// Appends widget geometry to a UIDrawList. Callers give positions in screen pixels with the origin
// bottom-left; the list gets them top-left. Consecutive triangles with the same texture and clip share
// one command. UVs have their origin at the image's first row (top-left).
class UIDrawBuilder {
public:
    UIDrawBuilder(UIDrawList& list, Vector2 screenSize) : list_(list), screen_(screenSize) {}

    void SetClip(std::optional<UIRect> clip) { clip_ = clip; }
    // Stencil use of what follows (see UIStencilOp).
    void SetStencil(uint8_t ref, UIStencilOp op, bool colorWrite);
    void AddQuad(const UIRect& r, const Vector2& uvMin, const Vector2& uvMax, const Vector4& color,
                 const TexturePtr& texture);
    // Quad given in top-left-origin pixels (glyph quads).
    void AddQuadTopLeft(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                        const Vector4& color, const TexturePtr& texture);
    // Fan around verts[0] (bottom-left pixels, uv per vertex).
    void AddFan(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, const Vector4& color,
                const TexturePtr& texture);

    Vector2 screenSize() const { return screen_; }

private:
    UIDrawCommand& CommandFor(const TexturePtr& texture);
    uint32_t Vertex(const Vector2& topLeftPos, const Vector2& uv, const Vector4& color);

    UIDrawList& list_;
    Vector2 screen_;
    std::optional<UIRect> clip_;
    uint8_t stencilRef_ = 0;
    UIStencilOp stencilOp_ = UIStencilOp::Keep;
    bool colorWrite_ = true;
};

} // namespace engine
