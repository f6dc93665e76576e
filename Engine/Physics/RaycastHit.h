#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Result of a ray or shape cast. The collider is held weakly, so a hit kept across frames reads as
// empty once its object is destroyed.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> colliderRef;

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};

} // namespace engine
