/*
 * Measures an object's preferred size through LayoutUtility and writes it to the rectangle on each
 * axis set to PreferredSize.
 */
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"

namespace engine {

PIZZERIA_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Fit(RectTransform& rect, const Vector2& parentSize) const {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Measured once, before either axis is written, so the height belongs to the width the
    // rectangle had on entry, not to the width set below.
    const Vector2 preferred = LayoutUtility::PreferredSize(gameObject(), parentSize);
    if (horizontalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(0, preferred.x, parentSize);
    if (verticalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(1, preferred.y, parentSize);
}

void ContentSizeFitter::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::ReadEnum(j, "horizontalFit", horizontalFit, {"Unconstrained", "PreferredSize"});
    fields::ReadEnum(j, "verticalFit", verticalFit, {"Unconstrained", "PreferredSize"});
}

} // namespace engine
