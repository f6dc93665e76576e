/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's by copying
 * components, and defines the tags that tell what a world object's userPointer refers to.
 */
#pragma once
#include "Engine/Core/Math.h"
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    // The constructor takes w first, while Bullet stores x, y, z, w.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// userIndex of world objects: which of our types userPointer is.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

} // namespace engine::bullet
