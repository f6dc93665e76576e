#include "Engine/Animation/JointPose.h"

namespace engine {

JointPose JointPose::Blend(const JointPose& a, const JointPose& b, float t) {
    if (t <= 0.f) return a;
    if (t >= 1.f) return b;
    Quaternion rb = b.rotation;
    if (glm::dot(a.rotation, rb) < 0.f) rb = -rb;
    // Normalised lerp: close to slerp for the small steps between poses, and cheap.
    return {a.position + (b.position - a.position) * t, glm::normalize(a.rotation * (1.f - t) + rb * t),
            a.scale + (b.scale - a.scale) * t};
}

} // namespace engine
