#pragma once
#include "Engine/UI/RectMask.h"

namespace engine {

// Clips its children to the shape of the object's graphic with the stencil buffer: the opaque texels
// of its sprite, or the whole graphic without one (a plain rectangle when the object has no graphic).
// Touches are clipped to its rectangle. The graphic itself may be hidden and still clip.
class Mask : public RectMask {
public:
    bool showMaskGraphic = true;
    bool showsOwnGraphic() const override { return showMaskGraphic; }
    bool SettingsChanged() const override { return showMaskGraphic != rememberedShow_; }
    void RememberSettings() override { rememberedShow_ = showMaskGraphic; }
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    bool rememberedShow_ = true;
};

} // namespace engine
