/*
 * Loads a light's colour and intensity from JSON and takes its unit direction from the transform,
 * so turning the object turns the light.
 */
#include "Engine/Render/Light.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {

PIZZERIA_COMPONENT(Light);

Vector3 Light::direction() const {
    return glm::normalize(transform()->forward());
}

void Light::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "color", color);
    fields::Read(j, "intensity", intensity);
}

} // namespace engine
