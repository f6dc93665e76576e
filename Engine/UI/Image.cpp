/*
 * Draws a sprite or plain colour as a quad, a cropped quad or a radial fan. Populate first fits
 * the rectangle to the texture's aspect if asked, then picks the shape from the type and fill
 * method. What affects the shape or texture is gathered by DrawnNow, so a new drawing setting must
 * be added there for its changes to be noticed.
 */
#include "Engine/UI/Image.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/UI/SpriteLoader.h"
#include "Engine/UI/UIFields.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(Image);

void Image::setSprite(const std::string& path) {
    sprite_ = path;
    texture_ = SpriteLoader::Load(path);
}

void Image::setTexture(TexturePtr texture) {
    // Cleared so that sprite() does not name an image that is no longer shown.
    sprite_.clear();
    texture_ = std::move(texture);
}

float Image::clampedFill() const {
    // std::clamp would return NaN unchanged, because its comparisons with NaN are false.
    return std::isnan(fillAmount) ? 0.f : std::clamp(fillAmount, 0.f, 1.f);
}

Image::Drawn Image::DrawnNow() const {
    // Uses the clamped fill, so 1 and 1.5 count as the same picture and a NaN does not differ from
    // itself on every check. The texture is compared by address, not by content.
    return {fillOrigin, type, fillMethod, fillClockwise, clampedFill(), preserveAspect, texture_.get()};
}

bool Image::DrawnStateChanged() const {
    return Graphic::DrawnStateChanged() || !(drawn_ == DrawnNow());
}

void Image::RememberDrawnState() {
    Graphic::RememberDrawnState();
    drawn_ = DrawnNow();
}

void Image::Populate(UIDrawBuilder& out, const UIRect& rectIn, const Vector4& color) {
    UIRect rect = rectIn;
    if (preserveAspect && texture_ && texture_->width > 0 && texture_->height > 0 && rect.height > 0.f) {
        const float aspect = static_cast<float>(texture_->width) / static_cast<float>(texture_->height);
        // Shrinks the longer side and centres the result. A 2:1 texture in a 300 x 100 rectangle
        // gets width 200 and moves right by 50; in 100 x 100 it gets height 50 and moves up by 25.
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    if (type == Type::Simple) {
        out.AddQuad(rect, {0.f, 0.f}, {1.f, 1.f}, color, texture_);
        return;
    }
    const float fill = clampedFill();
    if (fill <= 0.f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(out, rect, color, fill);
        return;
    }
    UIRect r = rect;
    Vector2 uvMin{0.f, 0.f}, uvMax{1.f, 1.f}; // uv (0,0) is the image's top-left
    if (fillMethod == FillMethod::Horizontal) {
        r.width = rect.width * fill;
        // Rectangle and uv are cut together, so the image is cropped, not squeezed. With fill 0.25
        // and width 200 from the right, the quad starts 150 in, is 50 wide and shows u from 0.75
        // to 1.
        if (fillOrigin == 1) {
            r.x = rect.x + rect.width - r.width;
            uvMin.x = 1.f - fill;
        } else {
            uvMax.x = fill;
        }
    } else {
        r.height = rect.height * fill;
        // Screen y grows upwards but v grows downwards, so filling from the top keeps the low v
        // values and filling from the bottom the high ones.
        if (fillOrigin == 1) {
            r.y = rect.y + rect.height - r.height;
            uvMax.y = fill;
        } else {
            uvMin.y = 1.f - fill;
        }
    }
    out.AddQuad(r, uvMin, uvMax, color, texture_);
}

void Image::PopulateRadial(UIDrawBuilder& out, const UIRect& rect, const Vector4& color, float fill) {
    static const Vector2 origins[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
    const Vector2 o = origins[std::clamp(fillOrigin, 0, 3)];
    const float total = fill * 360.f;
    const float sign = fillClockwise ? 1.f : -1.f;
    const Vector2 c = rect.center();
    const Vector2 half = rect.size() * 0.5f;
    std::vector<Vector2> pts{c}, uvs{{0.5f, 0.5f}};
    auto add = [&](float deg) {
        const float a = glm::radians(deg) * sign;
        // Rotates the origin direction, clockwise for a positive angle: from the top (0, 1), 90
        // degrees gives (1, 0), the right side.
        const Vector2 d{o.x * std::cos(a) + o.y * std::sin(a), -o.x * std::sin(a) + o.y * std::cos(a)};
        const Vector2 p = d / std::max(std::abs(d.x), std::abs(d.y)); // onto the square's edge
        pts.push_back(c + p * half);
        uvs.push_back({(p.x + 1.f) * 0.5f, 1.f - (p.y + 1.f) * 0.5f});
    };
    add(0.f);
    // The rim needs a point at each corner passed, or the fan would cut across it. Fill 0.5 gives
    // 0, 45, 135 and 180 degrees. The strict comparison avoids a doubled point when the sweep ends
    // exactly on a corner.
    for (float corner = 45.f; corner < total; corner += 90.f)
        add(corner);
    add(total);
    out.AddFan(pts, uvs, color, texture_);
}

void Image::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    Graphic::Deserialize(j, ctx);
    std::string s;
    if (fields::Read(j, "sprite", s)) setSprite(s);
    // Kept in a variable because the type below depends on whether a method was read; an imageType
    // that is read takes precedence.
    const bool method =
        fields::ReadEnum(j, "fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
    // Naming a fill method is asking for a filled image.
    if (!fields::ReadEnum(j, "imageType", type, {"Simple", "Filled"}) && method) type = Type::Filled;
    fields::Read(j, "fillOrigin", fillOrigin);
    fields::Read(j, "fillClockwise", fillClockwise);
    fields::Read(j, "fillAmount", fillAmount);
    fields::Read(j, "preserveAspect", preserveAspect);
}

} // namespace engine
