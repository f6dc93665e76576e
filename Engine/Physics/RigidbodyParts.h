#pragma once
#include "Engine/Physics/Rigidbody.h"
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>
#include <memory>

namespace engine {

// A rigidbody's objects in the physics library, managed by PhysicsWorld. Private to Engine/Physics.
struct Rigidbody::WorldParts {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;

    // The body once it is in the world (pending changes built first).
    static btRigidBody* Body(const Rigidbody& r);
};

} // namespace engine
