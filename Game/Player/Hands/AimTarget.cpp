/*
 * Finds what the player is aiming at and what it counts as. FirstHit picks the collider along a
 * ray, and InteractableOf and TagOf then climb from an object through its parents to the usable
 * component and the tag. They keep no state, so each can be called by itself.
 */
#include "Game/Player/Hands/AimTarget.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Player/IInteractable.h"
#include "Game/Storage/MovableStorage.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/Shelf.h"

namespace {
// Entering through the front face: the face normal points the way the piece's front faces (local -Z).
constexpr float kFrontFacing = 0.5f;

// Only the main collider of a piece with shelves can be open. A dot product above 0.5 accepts
// faces within 60 degrees of the front, so sides, back and top fail.
bool EntersOpenFront(const engine::RaycastHit& h) {
    engine::Collider* col = h.collider();
    if (!col) return false;
    auto* piece = col->gameObject()->GetComponent<MovableFurniture>();
    if (!piece || !piece->shelves || col != static_cast<engine::Collider*>(piece->mainColiider.get()))
        return false;
    const engine::Vector3 front = -piece->transform()->forward();
    return glm::dot(h.normal, front) > kFrontFacing;
}
} // namespace

IInteractable* AimTarget::AsInteractable(engine::Component* c) {
    return dynamic_cast<IInteractable*>(c);
}

engine::Component* AimTarget::InteractableOf(engine::GameObject* g) {
    // The nearest object wins, and on one object the first matching component in list order.
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<IInteractable*>(c.get())) return c.get();
    return nullptr;
}

std::string AimTarget::TagOf(engine::GameObject* g) {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        engine::GameObject* o = t->gameObject();
        // An explicit tag is tested before the component kinds at each level, so a tagged child
        // hides the furniture it stands in.
        if (!o->CompareTag("Untagged")) return o->tag();
        if (o->GetComponent<MovableStorage>()) return "MovableStorage";
        if (o->GetComponent<MovableStorage_Customers>()) return "MovableStorage_Customers";
        if (o->GetComponent<PizzaShelf>()) return "PizzaShelf";
        if (o->GetComponent<Shelf>()) return "Shelf";
    }
    return "Untagged";
}

bool AimTarget::FirstHit(const engine::Vector3& origin, const engine::Vector3& dir, float reach, int mask,
                         int blockers, engine::RaycastHit& hit) {
    // Cleared first, so a false result never leaves an earlier hit behind.
    hit = engine::RaycastHit{};
    if (mask == 0) return false;
    const engine::LayerMask wanted(mask), solid(blockers);
    for (const engine::RaycastHit& h : engine::Physics::RaycastAll(origin, dir, reach, mask | blockers)) {
        engine::GameObject* g = h.gameObject();
        if (!g) continue;
        // The order of tests matters: a layer in both masks counts as a hit, and the open front
        // must be skipped before the blocker test would end the ray. The loop relies on hits
        // coming nearest first.
        if (wanted.Contains(g->layer())) {
            hit = h;
            return true;
        }
        if (EntersOpenFront(h)) continue;
        if (solid.Contains(g->layer())) return false;
    }
    return false;
}
