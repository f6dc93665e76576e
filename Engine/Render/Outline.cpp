/*
 * Reads an outline's colour, width and mode from JSON; any mode text other than "OutlineVisible"
 * selects OutlineAll.
 */
#include "Engine/Render/Outline.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {

PIZZERIA_COMPONENT(Outline);

void Outline::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "outlineColor", outlineColor);
    fields::Read(j, "outlineWidth", outlineWidth);
    std::string m;
    if (fields::Read(j, "mode", m)) mode = m == "OutlineVisible" ? Mode::OutlineVisible : Mode::OutlineAll;
}

} // namespace engine
