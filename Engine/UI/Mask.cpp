/*
 * Loads showMaskGraphic, which decides whether the mask's own graphic shows, not whether it clips.
 */
#include "Engine/UI/Mask.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {

PIZZERIA_COMPONENT(Mask);

void Mask::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "showMaskGraphic", showMaskGraphic);
}

} // namespace engine
