/*
 * Finds out that the player has reached the oven spot in two ways, a position test on each frame
 * and the physics trigger callback, and sends both to Entered(). TutorialManager::Complete()
 * clears the step's flag, so the first call gets true and a later one gets false. The follow-up on
 * the hands and the player therefore runs once, even when both ways report the same arrival.
 */
#include "Game/Guidance/TutorialMoveTrigger.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Player/FirstPersonController.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include <cmath>

PIZZERIA_COMPONENT(TutorialMoveTrigger);

void TutorialMoveTrigger::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "size", size);
}

// Compares offsets along the world axes with half the size, faces included: a size of 2 accepts
// offsets from -1 to 1. The object's rotation and scale play no part.
bool TutorialMoveTrigger::Contains(const engine::Vector3& point) const {
    const engine::Vector3 d = point - transform()->position();
    return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f &&
           std::fabs(d.z) <= size.z * 0.5f;
}

void TutorialMoveTrigger::Update() {
    if (!TutorialManager::Pending(&TutorialManager::MoveToOvenPosition)) return;
    // The player's feet stand on the floor inside the volume.
    if (PlayerManager* pm = PlayerManager::instance(); pm && pm->gameObject()->activeInHierarchy()) {
        engine::Vector3 feet = pm->transform()->position();
        // Taking the volume's own height makes the vertical offset zero, so only x and z decide.
        feet.y = transform()->position().y;
        if (Contains(feet)) Entered();
    }
}

void TutorialMoveTrigger::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->layer() == engine::LayerMask::NameToLayer("Player")) Entered();
}

void TutorialMoveTrigger::Entered() {
    if (!TutorialManager::Complete(&TutorialManager::MoveToOvenPosition)) return;
    if (PlayerHands* hands = PlayerHands::instance(); hands && hands->isCarryingItem_Container)
        hands->SetItemsContainerOpenStatus(true, false);
    if (PlayerManager* pm = PlayerManager::instance()) {
        if (auto* c = pm->firstPersonControllerScript.get()) c->setEnabled(false);
        if (pm->JoyStick) pm->JoyStick->SetActive(false);
    }
}
