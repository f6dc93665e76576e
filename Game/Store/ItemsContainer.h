#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Rigidbody;
}
class ItemInformation;

// A delivered cardboard box in the world. Picked up, carried, thrown and opened by the player; keeps its
// own entry in DeliverableData.AvailableBoxes up to date: the resting pose after physics moved it, the
// trash mark when it is binned or its furniture has been set down.
class ItemsContainer : public engine::Component, public IInteractable {
public:
    bool isOpenable = true;
    bool currentOpenStatus = false;
    // Physics has moved the box: save its pose once the body comes to rest.
    bool dataFlag = false;
    engine::Ref<ItemInformation> ItemInformationScript;
    engine::Ref<engine::Rigidbody> rb;

    // Marks the box's own entry trashed and saves; with `dest` the box object is destroyed too.
    // Returns false (logged, box left in the world) when the box has no entry.
    bool SaveBoxAsTrash(bool dest);
    // Furniture boxes only: the entry is trashed once the piece inside has been set down.
    void RemoveFurnitureBoxFromData();

    // Pick up into the hands.
    void Interact() override;
    void Throw() override;
    // A side-order box opens in the hands; a furniture box turns into the piece, carried as a preview.
    void OpenContainer() override;
    void CloseContainer() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    void Awake() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void SaveRestingPose();
    void SetCarriedLayers(bool carried);
    void OpenFurnitureBox();
    void SwingLids(bool open);
    float restTime_ = 0.f;
};
