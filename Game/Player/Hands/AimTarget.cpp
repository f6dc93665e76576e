#include "Game/Player/Hands/AimTarget.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/Player/IInteractable.h"
#include "Game/Storage/MovableStorage.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/Shelf.h"

IInteractable* AimTarget::AsInteractable(engine::Component* c) {
    return dynamic_cast<IInteractable*>(c);
}

engine::Component* AimTarget::InteractableOf(engine::GameObject* g) {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<IInteractable*>(c.get())) return c.get();
    return nullptr;
}

std::string AimTarget::TagOf(engine::GameObject* g) {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        engine::GameObject* o = t->gameObject();
        if (!o->CompareTag("Untagged")) return o->tag();
        if (o->GetComponent<MovableStorage>()) return "MovableStorage";
        if (o->GetComponent<MovableStorage_Customers>()) return "MovableStorage_Customers";
        if (o->GetComponent<PizzaShelf>()) return "PizzaShelf";
        if (o->GetComponent<Shelf>()) return "Shelf";
    }
    return "Untagged";
}
