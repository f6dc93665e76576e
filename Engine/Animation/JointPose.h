#pragma once
#include "Engine/Core/Math.h"

namespace engine {

// Local position, rotation and scale of one joint.
struct JointPose {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 scale{1.f};

    // Straight blend of positions and scales, shortest-arc blend of rotations; t in [0, 1].
    static JointPose Blend(const JointPose& a, const JointPose& b, float t);
};

} // namespace engine
