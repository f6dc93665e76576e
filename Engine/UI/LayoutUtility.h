#pragma once
#include "Engine/Core/Math.h"

namespace engine {

class GameObject;

// Sizes layout asks of a widget, in local units.
class LayoutUtility {
public:
    // Preferred size of `obj` under a parent of `parentSize`: its layout group's, else its graphic's
    // (texts measure themselves), else its current rectangle's.
    static Vector2 PreferredSize(GameObject* obj, const Vector2& parentSize);
};

} // namespace engine
