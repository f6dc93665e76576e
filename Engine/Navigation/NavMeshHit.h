#pragma once
#include "Engine/Core/Math.h"
#include <cstdint>

namespace engine {

// Result of a navigation-mesh query.
struct NavMeshHit {
    Vector3 position{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    uint64_t polygon = 0; // the mesh polygon the point lies on (0 = none)
    int mask = 0;         // 1 << the polygon's area (0 = none)
    bool hit = false;
};

} // namespace engine
