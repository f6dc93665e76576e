#pragma once
#include "Engine/Core/Math.h"

namespace engine {

// Half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
