#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Outline;
class Rigidbody;
} // namespace engine
class Chair;

// The tray a diner leaves on its chair, and the copy of it the player carries to the bin.
class TrayGarbage : public engine::Component, public IInteractable {
public:
    static constexpr float kClearSeconds = 0.25f;

    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> ArrowObject;
    bool isInteractable = false; // a pick-up is under way
    bool IsSpawned = false;      // the player's carried copy, not the tray on the chair
    bool IsPickByPlayer = false;
    bool IsPickByCleaner = false;

    Chair* chair() const { return chair_.get(); }
    void Init(Chair* chair);
    // Clears the tray off its chair (record and chair flag) and shrinks it away.
    void ClearAway();

    void Interact() override;
    void Throw() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Ref<Chair> chair_;
    bool clearing_ = false;
};
