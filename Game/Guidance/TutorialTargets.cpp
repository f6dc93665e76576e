/*
 * Turns a group name into the scene objects behind it and applies a layer or picks a look target
 * from that list. SetLayer() and LookTarget() both go through Objects(), which searches the active
 * scene again on each call and keeps nothing, so objects spawned later are found by the next call.
 * The returned pointers are plain and not owned, meant for immediate use.
 */
#include "Game/Guidance/TutorialTargets.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/LayerMask.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Storage/Shelf.h"
#include "Game/Store/ShopComputer.h"

namespace {

template <class T> void AddAll(engine::Scene& scene, std::vector<engine::GameObject*>& out) {
    for (T* c : scene.FindObjectsOfType<T>(true))
        out.push_back(c->gameObject());
}

} // namespace

// An empty list is the answer for no active scene, a group with no members and a path that finds
// nothing, so callers need no separate error case.
std::vector<engine::GameObject*> TutorialTargets::Objects(std::string_view group) {
    std::vector<engine::GameObject*> out;
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene) return out;
    if (group == "Ovens" || group == "FirstOven") {
        if (EnvInitializer* env = EnvInitializer::Instance())
            for (auto& oven : env->Ovens) {
                if (oven) out.push_back(oven->gameObject());
                // Stops at the first oven that exists, not at the first slot: for the entries
                // null, A, B the result is A.
                if (group == "FirstOven" && !out.empty()) break;
            }
    } else if (group == "PizzaShelves") {
        AddAll<PizzaShelf>(*scene, out);
    } else if (group == "Shelves") {
        AddAll<Shelf>(*scene, out);
    } else if (group == "PricePlates") {
        AddAll<PricePlate>(*scene, out);
    } else if (group == "OpenSign") {
        AddAll<ShopOpenClose>(*scene, out);
    } else if (group == "Counter") {
        AddAll<ShopCounter>(*scene, out);
    } else if (group == "Computer") {
        AddAll<ShopComputer>(*scene, out);
    } else if (group == "TrashBin") {
        // The bin is a scene object of that name (a shop without one has nothing to switch).
        if (engine::GameObject* bin = scene->Find("TrashBin")) out.push_back(bin);
    } else if (engine::GameObject* g = scene->Find(group)) {
        out.push_back(g);
    }
    return out;
}

// The layer name is resolved before any object is touched, so an unknown name changes nothing.
// True means that the layer exists, even when the group turned out empty.
bool TutorialTargets::SetLayer(std::string_view group, std::string_view layer) {
    const int index = engine::LayerMask::NameToLayer(layer);
    if (index < 0) return false;
    for (engine::GameObject* g : Objects(group))
        g->setLayer(index);
    return true;
}

engine::Transform* TutorialTargets::LookTarget(std::string_view group) {
    if (group == "PricePlates") {
        // The first plate on show that has an arrow to point at.
        for (engine::GameObject* g : Objects(group)) {
            auto* plate = g->GetComponent<PricePlate>();
            if (g->activeInHierarchy() && plate && plate->pricePlateArrow)
                return plate->pricePlateArrow->transform();
        }
        // With no visible plate that has an arrow there is no fallback to a plate itself; the
        // caller gets null.
        return nullptr;
    }
    // The list includes inactive objects, so the target may be one that is currently hidden.
    const auto objects = Objects(group);
    return objects.empty() ? nullptr : objects.front()->transform();
}
