#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Collider;
class Outline;
class Transform;
} // namespace engine

// The shop's trash bin. Takes the empty box or the dining tray the player carries (with the
// interstitial rule), and an empty box thrown against it. Each item binned travels to the trash point
// on its own; a binned box is marked trashed in its entry once it is in.
class TrashBin : public engine::Component, public IInteractable {
public:
    static constexpr float kBinSeconds = 0.4f;
    static constexpr float kTrayLifeSeconds = 2.f;

    engine::Ref<engine::GameObject> trashPointTransform; // where a binned item travels to
    engine::Ref<engine::GameObject> trashAnimation;      // the lid, swung open and shut
    engine::Ref<engine::GameObject> itemForTrash;        // the item taken last (each use keeps its own)
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::Collider> binCollider; // the solid body the player aims at; off while busy

    // Bins what the player carries: an empty box or a tray; a box with pieces is refused with a toast.
    void Interact() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;
    void CloseContainer() override;
    // An empty box thrown against the bin goes in (no interstitial); one with pieces bounces off.
    void OnTriggerEnter(engine::Collider* other) override;
    bool busy() const { return busy_ > 0; }
    // The lid swings open and shut (also when someone throws a tray in from beside it).
    void PlayLid();

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void Take(engine::GameObject* item, bool isBox, bool byPlayer);
    int busy_ = 0; // items on their way in that the player put there
};
