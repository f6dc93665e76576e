#pragma once
#include "Engine/UI/RectMask.h"

namespace engine {

// Clipping by the object's graphic; clips to its rectangle, optionally hiding the graphic itself.
class Mask : public RectMask {
public:
    bool showMaskGraphic = true;
    bool showsOwnGraphic() const override { return showMaskGraphic; }
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;
};

} // namespace engine
