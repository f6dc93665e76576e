#pragma once
#include "Engine/Core/Component.h"

namespace engine {

// Stencil outline around this object's renderers and its children's, while enabled.
class Outline : public Component {
public:
    enum class Mode { OutlineAll, OutlineVisible }; // All shows through occluders
    Vector4 outlineColor{1.f, 0.85f, 0.2f, 1.f};
    float outlineWidth = 4.f; // pixels at full render scale
    Mode mode = Mode::OutlineAll;

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
};

} // namespace engine
