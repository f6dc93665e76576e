#pragma once
#include "Engine/Core/Math.h"
#include <memory>

class btCollisionShape;

namespace engine {

class Collider;

// Builds the physics library's shape of a collider. Private to Engine/Physics.
struct CollisionShapes {
    // In the object's frame with the transform's world scale applied, centre offset excluded; null
    // for a shape that cannot be built (a mesh without triangles).
    static std::unique_ptr<btCollisionShape> Create(const Collider& collider, const Vector3& scale);
};

} // namespace engine
