#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include <string>

namespace engine {

// Gives the floor inside its box an area (doorway, street, ...) when the navigation mesh is built:
// paths there cost that area's cost, and agents whose area mask leaves it out do not walk there.
class NavMeshModifierVolume : public Component {
public:
    Vector3 center{0.f}; // in the object's frame
    Vector3 size{1.f};
    int area = 0;         // used when areaName is empty
    std::string areaName; // looked up in the build settings' areas

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
};

} // namespace engine
