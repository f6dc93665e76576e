#pragma once
#include "Engine/Core/Component.h"

namespace engine {

// Base of the UI components that shape layout or drawing. Enabling, disabling or destroying one makes
// the UI system walk its canvases again; between walks it polls SettingsChanged() to find edits made
// to public fields.
class UIComponent : public Component {
public:
    ~UIComponent() override;

    // Whether a setting that layout or drawing depends on differs from the last RememberSettings().
    virtual bool SettingsChanged() const { return false; }
    virtual void RememberSettings() {}

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
