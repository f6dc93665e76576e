#pragma once
#include "Engine/Physics/Collider.h"
#include <btBulletCollisionCommon.h>
#include <memory>

namespace engine {

// A collider's objects in the physics library, managed by PhysicsWorld. Private to Engine/Physics.
struct Collider::WorldParts {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
};

} // namespace engine
