/*
 * Turns rectangles, quads and fans into vertices, indices and draw commands. Each Add call gets a
 * command from CommandFor that matches the current clip, stencil and colour-write state, then
 * appends its geometry and raises that command's index count. The setters write no geometry; they
 * affect the calls that follow.
 */
#include "Engine/UI/UIDrawBuilder.h"

namespace engine {

// usesStencil is raised here and not lowered again, so going back to ref 0 with Keep leaves the
// list marked.
void UIDrawBuilder::SetStencil(uint8_t ref, UIStencilOp op, bool colorWrite) {
    stencilRef_ = ref;
    stencilOp_ = op;
    colorWrite_ = colorWrite;
    if (ref != 0 || op != UIStencilOp::Keep) list_.usesStencil = true;
}

UIDrawCommand& UIDrawBuilder::CommandFor(const TexturePtr& texture) {
    Vector4 clipRect(0.f);
    // Flips the clip to a top-left origin: on a screen 600 high, y 100 with height 50 becomes 600
    // - 150 = 450.
    if (clip_) clipRect = {clip_->x, screen_.y - (clip_->y + clip_->height), clip_->width, clip_->height};
    auto& cmds = list_.commands;
    // The last command may grow only if its state matches and its index range ends where the next
    // index goes; otherwise the range would cover the wrong triangles.
    if (!cmds.empty()) {
        UIDrawCommand& last = cmds.back();
        if (last.texture == texture && last.clip == clip_.has_value() &&
            (!last.clip || last.clipRect == clipRect) && last.stencilRef == stencilRef_ &&
            last.stencilOp == stencilOp_ && last.colorWrite == colorWrite_ &&
            last.firstIndex + last.indexCount == list_.indices.size())
            return last;
    }
    UIDrawCommand c;
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(list_.indices.size());
    c.clip = clip_.has_value();
    c.clipRect = clipRect;
    c.stencilRef = stencilRef_;
    c.stencilOp = stencilOp_;
    c.colorWrite = colorWrite_;
    cmds.push_back(c);
    return cmds.back();
}

uint32_t UIDrawBuilder::Vertex(const Vector2& p, const Vector2& uv, const Vector4& color) {
    list_.vertices.push_back({p, uv, color});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UIDrawBuilder::AddQuadTopLeft(const Vector2& mn, const Vector2& mx, const Vector2& uvMin,
                                   const Vector2& uvMax, const Vector4& color, const TexturePtr& texture) {
    // The reference stays valid below because adding vertices and indices does not touch the
    // command vector.
    UIDrawCommand& cmd = CommandFor(texture);
    const uint32_t a = Vertex(mn, uvMin, color);
    const uint32_t b = Vertex({mx.x, mn.y}, {uvMax.x, uvMin.y}, color);
    const uint32_t c = Vertex(mx, uvMax, color);
    const uint32_t d = Vertex({mn.x, mx.y}, {uvMin.x, uvMax.y}, color);
    list_.indices.insert(list_.indices.end(), {a, b, c, a, c, d});
    cmd.indexCount += 6;
}

void UIDrawBuilder::AddQuad(const UIRect& r, const Vector2& uvMin, const Vector2& uvMax, const Vector4& color,
                            const TexturePtr& texture) {
    // Bottom-left rect -> top-left corners; uvMin belongs to the top-left corner.
    AddQuadTopLeft({r.x, screen_.y - (r.y + r.height)}, {r.x + r.width, screen_.y - r.y}, uvMin, uvMax, color,
                   texture);
}

void UIDrawBuilder::AddFan(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                           const Vector4& color, const TexturePtr& texture) {
    // Checked before CommandFor, so rejected input leaves no empty command behind.
    if (points.size() < 3 || uvs.size() != points.size()) return;
    UIDrawCommand& cmd = CommandFor(texture);
    const uint32_t first = static_cast<uint32_t>(list_.vertices.size());
    for (size_t i = 0; i < points.size(); ++i)
        Vertex({points[i].x, screen_.y - points[i].y}, uvs[i], color);
    // Five points give triangles (0,1,2), (0,2,3) and (0,3,4), nine indices in all.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        list_.indices.insert(list_.indices.end(), {first, first + i, first + i + 1});
        cmd.indexCount += 3;
    }
}

} // namespace engine
