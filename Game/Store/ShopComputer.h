#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IInteractable.h"

// The computer on the counter: using it opens the store screen, leaving gives the view back.
class ShopComputer : public engine::Component, public IInteractable {
public:
    float transitionDuration = 0.5f;

    void Interact() override;
    void OnExit() override;
    // Not things a computer does.
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
