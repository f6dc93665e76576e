#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/StoragePosition.h"

namespace engine {
class Animator;
}
class CustomerController;

// The customer's animation front end: sets the animator's parameters, runs the idle variations and
// blends the tray layer.
class CustomerAnimator : public engine::Component {
public:
    // Walking speed (m/s) the walk cycle's stride is made for.
    static constexpr float kStrideSpeed = 1.6f;

    float animDampTime = 0.05f;
    engine::Ref<CustomerController> controller;
    engine::Ref<engine::Animator> animator;
    int velocityID = 0;
    bool playingIdleAnim = false;

    void SetController(CustomerController* customer);
    void AnimateMovement(float magnitude);
    // Plays the walk cycle so its stride covers `metresPerSecond`.
    void MatchStride(float metresPerSecond);
    void PlayGrabAnim(StoragePosition position);
    void ExitState();
    void NodYes();
    void PayAtCounterAnim(bool value, bool isCash);
    void StartEating();
    void StopEating();
    void TakeCash();
    void LessAmount();
    void OverCashed(bool value);
    void Sit(bool value);
    void PlayIdleAnimations();
    void StopIdleAnimations();
    void UpdateLayerWeight(int index, float weight, float duration);
    void SetSpeed(float value);
    void GrabItems() {}

    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine IdleLoop();
    engine::Routine LayerWeightRoutine(int index, float target, float duration);
    engine::Animator* Anim();
    int strideID_ = 0;
};
