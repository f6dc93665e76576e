/*
 * Works out how a canvas maps layout units to screen pixels, and keeps it registered with UISystem
 * while it is enabled. RootFrame gives the tree its starting frame: a nested canvas is placed in
 * its parent's, any other is centred on the screen and sized through scaleFactor. Changes are
 * noticed by comparing the current settings with the copy taken by RememberSettings.
 */
#include "Engine/UI/Canvas.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UIFields.h"
#include "Engine/UI/UISystem.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(Canvas);

Canvas::~Canvas() {
    // Covers a canvas destroyed while still registered; after OnDisable this is a second call for
    // the same canvas.
    UISystem::UnregisterCanvas(this);
}

void Canvas::OnEnable() {
    UIComponent::OnEnable();
    UISystem::RegisterCanvas(this);
}

void Canvas::OnDisable() {
    UIComponent::OnDisable();
    UISystem::UnregisterCanvas(this);
}

bool Canvas::SettingsChanged() const {
    return !(SettingsNow() == remembered_);
}

void Canvas::RememberSettings() {
    remembered_ = SettingsNow();
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
    const Vector2 screen = Input::screenSize();
    // Also keeps both ratios above zero, as the logarithms below and RootFrame's division by the
    // scale need.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    const float ratioW = screen.x / referenceResolution.x;
    const float ratioH = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratioW, ratioH);
    case ScreenMatchMode::Shrink:
        return std::max(ratioW, ratioH);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blend in log space so that halving one side and doubling the other cancels out.
    const float logW = std::log2(ratioW);
    const float logH = std::log2(ratioH);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // A 1920x1080 reference on a 960x2160 screen gives ratios 0.5 and 2, so logs -1 and 1; with a
    // match of 0.5 they meet at 0 and the scale is 1.
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isNested() const {
    // A disabled canvas above is passed over and the search goes on to its parents.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

bool Canvas::isRootCanvas() const {
    return overrideSorting || !isNested();
}

UIFrame Canvas::RootFrame() const {
    if (isNested()) {
        // Sorted on its own but placed like any node of the parent's tree.
        const Transform* parent = transform()->parent();
        const UIFrame pf = RectTransform::FrameOf(parent->gameObject());
        const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        return rt ? rt->ComputeFrame(pf) : pf;
    }
    const Vector2 screen = Input::screenSize();
    const float s = scaleFactor();
    UIFrame f;
    f.scale = Vector2(s);
    f.pivotWorld = screen * 0.5f;
    const Vector2 size = screen / s;
    // The origin is the screen centre: 3840x2160 pixels at scale 2 give 1920x1080 units starting
    // at (-960, -540).
    f.local = UIRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return f;
}

void Canvas::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::ReadEnum(j, "scaleMode", scaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
    fields::ReadEnum(j, "screenMatchMode", screenMatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"});
    fields::Read(j, "referenceResolution", referenceResolution);
    fields::Read(j, "matchWidthOrHeight", matchWidthOrHeight);
    fields::Read(j, "scaleFactor", constantScaleFactor);
    fields::Read(j, "sortOrder", sortOrder);
    fields::Read(j, "overrideSorting", overrideSorting);
}

} // namespace engine
