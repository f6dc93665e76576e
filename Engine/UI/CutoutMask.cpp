/*
 * Turns a target object into a screen-space hole and answers whether a point falls inside it. The
 * hole is worked out from the live target at each call, and the change check compares that result
 * with the remembered one.
 */
#include "Engine/UI/CutoutMask.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"

namespace engine {

PIZZERIA_COMPONENT(CutoutMask);

std::optional<UIRect> CutoutMask::HoleRect() const {
    const GameObject* t = target.get();
    if (!t || t->isDestroying() || !t->activeInHierarchy()) return std::nullopt;
    const UIFrame f = RectTransform::FrameOf(t);
    const UIRect r = f.world();
    // Padding is in canvas units and the rectangle in pixels: padding 8 at scale 2 adds 16 pixels
    // per side, so 100 x 50 becomes 132 x 82. The absolute value keeps a mirrored (negative) scale
    // from shrinking the hole.
    const Vector2 grow = padding * glm::abs(f.scale);
    return UIRect{r.x - grow.x, r.y - grow.y, r.width + 2.f * grow.x, r.height + 2.f * grow.y};
}

bool CutoutMask::HoleContains(const UIRect& hole, const Vector2& p) const {
    if (!hole.Contains(p)) return false;
    if (shape == Shape::Rectangle) return true;
    const Vector2 half = hole.size() * 0.5f;
    // A hole with no width or height would divide by zero below.
    if (half.x <= 0.f || half.y <= 0.f) return false;
    // Scales the ellipse to a unit circle. In a 200 x 100 hole, a point 80 right of and 40 above
    // the centre becomes (0.8, 0.8), whose squared length 1.28 is outside.
    const Vector2 d = (p - hole.center()) / half;
    return glm::dot(d, d) <= 1.f;
}

bool CutoutMask::SettingsChanged() const {
    // Comparing the resolved hole also catches a target that moved, resized or was switched off,
    // not just edited fields.
    return !(Settings{shape, HoleRect()} == remembered_);
}

void CutoutMask::RememberSettings() {
    remembered_ = {shape, HoleRect()};
}

void CutoutMask::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    std::string path;
    if (fields::Read(j, "target", path)) ctx.LinkObject(target, path);
    fields::ReadEnum(j, "shape", shape, {"Rectangle", "Ellipse"});
    fields::Read(j, "padding", padding);
}

} // namespace engine
