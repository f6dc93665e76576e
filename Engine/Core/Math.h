#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// World convention: +Y up, +Z forward, +X right; angles in degrees.
namespace math {

inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};

// Rotation of z degrees about Z, then x about X, then y about Y.
Quaternion Euler(const Vector3& degrees);
// Inverse of Euler(); each component in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
float Wrap360(float degrees);
float DeltaAngle(float current, float target);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
bool IsFinite(float v);
bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

} // namespace math
} // namespace engine
