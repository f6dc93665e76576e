#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IInteractable.h"

class PizzaInformation;

// A boxed pizza the player picks up onto the carried stack and throws or puts on a heated rack.
class PizzaContainer : public engine::Component, public IInteractable {
public:
    bool isOpenable = false;
    bool currentOpenStatus = false;
    // False while the tutorial keeps it out of reach.
    bool CanInterect = true;

    PizzaInformation* PizzaInfo() const;

    void Awake() override;
    void Interact() override;
    void Throw() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
