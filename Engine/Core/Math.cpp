/*
 * Angle and rotation helpers over glm, with degrees at the interface and radians inside. Euler and
 * EulerAngles must keep the same Y * X * Z order, since the second reads its angles from the
 * matrix the first implies. Wrap360 sets the range for EulerAngles and is the basis of DeltaAngle.
 */
#include "Engine/Core/Math.h"
#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion Euler(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    const Quaternion qx = glm::angleAxis(r.x, Right);
    const Quaternion qy = glm::angleAxis(r.y, Up);
    const Quaternion qz = glm::angleAxis(r.z, Forward);
    return glm::normalize(qy * qx * qz);
}

float Wrap360(float a) {
    if (!std::isfinite(a)) return 0.f;
    float w = std::fmod(a, 360.f);
    if (w < 0.f) w += 360.f;
    // A tiny negative such as -1e-9 becomes exactly 360 in the float addition above, which lies
    // outside [0, 360).
    if (w >= 360.f) w -= 360.f;
    return w;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row]. R = Ry * Rx * Rz.
    const float m12 = m[2][1];
    // In Ry * Rx * Rz this element is -sin x; rounding can push it past 1, where asin gives NaN.
    const float sx = std::clamp(-m12, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    Vector3 deg = glm::degrees(Vector3(x, y, z));
    // Snap values within float noise of a whole degree so saved angles stay tidy.
    for (int i = 0; i < 3; ++i) {
        float r = std::round(deg[i]);
        if (std::abs(deg[i] - r) < 1e-3f) deg[i] = r;
        deg[i] = Wrap360(deg[i]);
    }
    return deg;
}

// Shortest signed turn, in (-180, 180]: from 350 to 10, -340 wraps to 20; from 10 to 350, 340
// becomes -20.
float DeltaAngle(float current, float target) {
    float d = Wrap360(target - current);
    if (d > 180.f) d -= 360.f;
    return d;
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so Z replaces up; if forward lies
    // along Z too, X becomes the right axis.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: local X, Y, Z in world space
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

bool IsFinite(float v) {
    return std::isfinite(v);
}
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace engine::math
