#pragma once
#include "Engine/Core/Math.h"
#include <string>

namespace engine {
class Component;
class GameObject;
struct RaycastHit;
} // namespace engine
class IInteractable;

// What an aimed collider belongs to: the usable object and the tag the hands test.
class AimTarget {
public:
    // The first interactable component on the object or its parents; null without one.
    static engine::Component* InteractableOf(engine::GameObject* g);
    static IInteractable* AsInteractable(engine::Component* c);
    // The tag of the object or of its nearest tagged parent; furniture and shelf levels read as their
    // kind ("MovableStorage", "MovableStorage_Customers", "Shelf", "PizzaShelf") even untagged.
    static std::string TagOf(engine::GameObject* g);
    static bool IsFurnitureTag(const std::string& tag) {
        return tag == "MovableStorage" || tag == "MovableStorage_Customers";
    }
    // The first solid collider along the ray decides: it is the hit when its layer is in `mask`; one
    // on a `blockers` layer stops the ray with no hit. A storage piece with levels is open at its
    // front, so a ray entering there goes on to the levels inside; its back, sides and top are closed.
    static bool FirstHit(const engine::Vector3& origin, const engine::Vector3& dir, float reach, int mask,
                         int blockers, engine::RaycastHit& hit);
};
