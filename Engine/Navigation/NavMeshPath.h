#pragma once
#include "Engine/Core/Math.h"
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0, // reaches the target
    PathPartial = 1,  // ends at the reachable point nearest the target
    PathInvalid = 2,  // no path
};

// A computed path: the corner points from start to end.
class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Length along the corners.
    float length() const {
        float len = 0.f;
        for (size_t i = 1; i < corners.size(); ++i)
            len += glm::distance(corners[i - 1], corners[i]);
        return len;
    }
};

} // namespace engine
