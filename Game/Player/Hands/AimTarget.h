#pragma once
#include <string>

namespace engine {
class Component;
class GameObject;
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
};
