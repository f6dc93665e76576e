/*
 * Gives graphics their shared basics: access to the rectangle, its current world-space bounds, and
 * loading of the colour and raycast flag.
 */
#include "Engine/UI/Graphic.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

UIRect Graphic::GetWorldRect() const {
    return RectTransform::FrameOf(gameObject()).world();
}

void Graphic::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "color", color);
    fields::Read(j, "raycastTarget", raycastTarget);
}

} // namespace engine
