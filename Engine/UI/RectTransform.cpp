/*
 * Turns anchors, pivot, position and size into a frame, and from that into a screen rectangle.
 * FrameOf climbs from an object to its root canvas or the screen, then ComputeFrame places each
 * RectTransform inside its parent's frame on the way back down. No frame is stored here, so the
 * getters follow the current tree and repeat the climb on each call.
 */
#include "Engine/UI/RectTransform.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/Canvas.h"

namespace engine {

PIZZERIA_COMPONENT(RectTransform);

UIFrame RectTransform::ComputeFrame(const UIFrame& parent) const {
    const Vector2 psize = parent.local.size();
    const Vector2 pmin = parent.local.min();
    const Vector2 aMin = pmin + anchorMin * psize;
    const Vector2 aMax = pmin + anchorMax * psize;
    // sizeDelta is added to the anchored span: a 200-unit parent with anchors 0 to 1 and sizeDelta
    // -20 gives 180.
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector3& lp = transform()->localPosition();
    const Vector3& ls = transform()->localScale();
    const Vector2 pivotLocal = aMin + (aMax - aMin) * pivot + anchoredPosition + Vector2(lp.x, lp.y);
    UIFrame f;
    // The offset is in the parent's units, so the object's own scale is left out here and enters
    // only through f.scale, which keeps the pivot in place while scaling.
    f.pivotWorld = parent.pivotWorld + pivotLocal * parent.scale;
    f.scale = parent.scale * Vector2(ls.x, ls.y);
    f.local = UIRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

UIFrame RectTransform::ScreenFrame() {
    const Vector2 s = Input::screenSize();
    UIFrame f;
    f.local = UIRect{0.f, 0.f, s.x, s.y};
    return f;
}

UIFrame RectTransform::FrameOf(const GameObject* obj) {
    if (!obj) return ScreenFrame();
    if (const Canvas* c = obj->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootFrame();
    const Transform* parent = obj->transform()->parent();
    const UIFrame pf = parent ? FrameOf(parent->gameObject()) : ScreenFrame();
    const RectTransform* rt = obj->GetComponent<RectTransform>();
    return rt ? rt->ComputeFrame(pf) : pf;
}

UIRect RectTransform::GetWorldRect() const {
    return FrameOf(gameObject()).world();
}
UIRect RectTransform::rect() const {
    return FrameOf(gameObject()).local;
}
Vector2 RectTransform::worldScale() const {
    return FrameOf(gameObject()).scale;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size, const Vector2& parentSize) {
    // Inverse of SizeIn: anchors 0 to 0.5 under a 400-unit parent span 200, so size 150 stores
    // -50.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize[axis];
}

// Has to hold each value of this object that ComputeFrame reads; one left out would change the
// frame without SettingsChanged noticing.
RectTransform::Inputs RectTransform::InputsNow() const {
    const Vector3& lp = transform()->localPosition();
    const Vector3& ls = transform()->localScale();
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {lp.x, lp.y}, {ls.x, ls.y}};
}

bool RectTransform::SettingsChanged() const {
    return !(InputsNow() == remembered_);
}

void RectTransform::RememberSettings() {
    remembered_ = InputsNow();
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0.f);
    anchorMax = Vector2(1.f);
    sizeDelta = Vector2(0.f);
    anchoredPosition = Vector2(0.f);
}

void RectTransform::Deserialize(const nlohmann::json& j, LoadContext&) {
    bool stretch = false;
    // Runs first so that explicit anchors, position or size in the same JSON override the stretch.
    if (fields::Read(j, "stretch", stretch) && stretch) Stretch();
    fields::Read(j, "anchorMin", anchorMin);
    fields::Read(j, "anchorMax", anchorMax);
    fields::Read(j, "pivot", pivot);
    fields::Read(j, "anchoredPosition", anchoredPosition);
    // Without a size, a stretched axis fits its anchors exactly.
    if (!fields::Read(j, "sizeDelta", sizeDelta)) {
        if (anchorMin.x != anchorMax.x) sizeDelta.x = 0.f;
        if (anchorMin.y != anchorMax.y) sizeDelta.y = 0.f;
    }
}

} // namespace engine
