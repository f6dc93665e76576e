#pragma once
#include "Engine/Core/Component.h"

namespace engine {

// Directional light shining along its transform's +Z.
class Light : public Component {
public:
    Vector4 color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;

    Vector3 direction() const;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
};

} // namespace engine
