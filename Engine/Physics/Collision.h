#pragma once
#include "Engine/Core/Math.h"
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.f};
    // Points from the other collider towards this one.
    Vector3 normal{0.f, 1.f, 0.f};
    float separation = 0.f;
};

// What OnCollisionEnter/Exit report: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of this body relative to the other.
    Vector3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;
};

} // namespace engine
