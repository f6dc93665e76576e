#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Outline;
}

// The computer on the counter: using it carries the view to its screen and opens the store there;
// leaving carries the view back.
class ShopComputer : public engine::Component, public IInteractable {
public:
    float transitionDuration = 0.5f;                // seconds of the camera move, each way
    engine::Ref<engine::GameObject> cameraPosition; // the view in front of the screen
    engine::Ref<engine::Outline> outline;           // shown while aimed at

    void Interact() override;
    void OnExit() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;
    // Not things a computer does.
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;

    // The view pose: cameraPosition, else the computer itself.
    engine::Transform* View() const;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Awake() override;
};
