/*
 * Reads a modifier volume's area and box from JSON, keeping the current value for a field that is
 * absent or not finite.
 */
#include "Engine/Navigation/NavMeshModifierVolume.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>

namespace engine {

PIZZERIA_COMPONENT(NavMeshModifierVolume);

void NavMeshModifierVolume::Deserialize(const nlohmann::json& f, LoadContext&) {
    // "area" is a name ("Street") or a number.
    if (!fields::Read(f, "area", areaName)) fields::Read(f, "area", area);
    Vector3 v = center;
    if (fields::Read(f, "center", v) && math::IsFinite(v)) center = v;
    v = size;
    if (fields::Read(f, "size", v) && math::IsFinite(v)) size = glm::abs(v);
}

} // namespace engine
