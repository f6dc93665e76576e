#pragma once
#include "Engine/UI/UIComponent.h"

namespace engine {

// Clips everything below this object to its rectangle, for drawing and for touches.
class RectMask : public UIComponent {
public:
    // Whether the object's own graphic is drawn (it still catches touches).
    virtual bool showsOwnGraphic() const { return true; }
};

} // namespace engine
