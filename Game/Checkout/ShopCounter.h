#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Outline;
}

// The counter as a station: using it carries the view behind the till, where taps scan and take
// payment; the hands' exit button (or Escape) carries it back, except in the middle of a bill.
class ShopCounter : public engine::Component, public IInteractable {
public:
    float transitionDuration = 0.5f;                // seconds of the camera move, each way
    engine::Ref<engine::GameObject> cameraPosition; // the view behind the till
    engine::Ref<engine::Outline> outline;           // shown while aimed at

    // The counter whose view the player is in, or null.
    static ShopCounter* InView();
    bool inView() const { return inView_; }
    bool moving() const { return moving_; }

    void Interact() override;
    void OnExit() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;
    // Not things a counter does.
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    static inline engine::Ref<ShopCounter> inView_s;
    bool inView_ = false, moving_ = false;
};
