#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Image : public Component {
public:
    Vector4 color{1.f};
    float fillAmount = 1.f;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
};

} // namespace engine
