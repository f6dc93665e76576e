/*
 * Declares the interactable that links a tap and an aiming outline to one tip pile.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Outline;
}
class TipSystemManager;

// The tap volume over a table's tip pile.
class TipCollectHandler : public engine::Component, public IInteractable {
public:
    engine::Ref<engine::Outline> outLine;
    // Looked up among the parents in Awake when the fields name none.
    engine::Ref<TipSystemManager> tipSystemManager;

    void Interact() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
