#include "Engine/UI/Canvas.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UIFields.h"
#include "Engine/UI/UISystem.h"
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(Canvas);

Canvas::~Canvas() {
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
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    // Blend in log space so that halving one side and doubling the other cancels out.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

UIFrame Canvas::RootFrame() const {
    const Vector2 screen = Input::screenSize();
    const float s = scaleFactor();
    UIFrame f;
    f.scale = Vector2(s);
    f.pivotWorld = screen * 0.5f;
    const Vector2 size = screen / s;
    f.local = UIRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return f;
}

void Canvas::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::ReadEnum(j, "scaleMode", scaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
    fields::Read(j, "referenceResolution", referenceResolution);
    fields::Read(j, "matchWidthOrHeight", matchWidthOrHeight);
    fields::Read(j, "scaleFactor", constantScaleFactor);
    fields::Read(j, "sortOrder", sortOrder);
}

} // namespace engine
