#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include <string>

namespace engine {

class Text : public Component {
public:
    std::string text;
    Vector4 color{1.f};
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
};

} // namespace engine
