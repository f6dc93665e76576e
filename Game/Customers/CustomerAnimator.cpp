/*
 * Translates customer actions into animator triggers, flags and numbers, and looks the animator up
 * when it is first needed. Without an animator the parameter calls do nothing. SetController has
 * to run before the movement methods, since it works out the parameter ids they use. Idle
 * variations and timed layer blends run as coroutines, while LateUpdate decides whether the
 * animator runs by itself or is stepped by hand.
 */
#include "Game/Customers/CustomerAnimator.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Game/Customers/CustomerController.h"
#include <algorithm>

PIZZERIA_COMPONENT(CustomerAnimator);

engine::Animator* CustomerAnimator::Anim() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

void CustomerAnimator::SetController(CustomerController* customer) {
    controller = customer;
    velocityID = engine::Animator::StringToHash("velocity");
    strideID_ = engine::Animator::StringToHash("strideSpeed");
    if (engine::Animator* a = Anim(); a && customer)
        a->SetBool("isMale", customer->Gender == CustomerController::GenderType::Male);
}

void CustomerAnimator::AnimateMovement(float magnitude) {
    // Damped over animDampTime, so a sudden change of speed blends in instead of jumping.
    if (engine::Animator* a = Anim())
        a->SetFloat(velocityID, magnitude, animDampTime, engine::Time::deltaTime());
}

void CustomerAnimator::MatchStride(float metresPerSecond) {
    engine::Animator* a = Anim();
    if (!a) return;
    // The playback speed (SetSpeed) already scales the cycle.
    const float playback = a->speed() > 0.f ? a->speed() : 1.f;
    // At 3.2 m/s and playback 2 the result is 1, as the doubled playback already covers the pace;
    // a crawl of 0.16 m/s at playback 1 gives 0.1 and is raised to 0.3.
    a->SetFloat(strideID_, std::clamp(metresPerSecond / (kStrideSpeed * playback), 0.3f, 2.5f));
}

void CustomerAnimator::PlayGrabAnim(StoragePosition position) {
    engine::Animator* a = Anim();
    if (!a) return;
    switch (position) {
    case StoragePosition::Top:
        a->SetTrigger("Grab_Top");
        break;
    case StoragePosition::Middle:
        a->SetTrigger("Grab_Mid");
        break;
    case StoragePosition::Bottom:
        a->SetTrigger("Grab_Bottom");
        break;
    case StoragePosition::Feet:
        a->SetTrigger("Grab_Feet");
        break;
    }
}

void CustomerAnimator::ExitState() {
    if (engine::Animator* a = Anim()) a->SetTrigger("Exit_Trigger");
}

void CustomerAnimator::NodYes() {
    if (engine::Animator* a = Anim()) a->SetTrigger("NodYes");
}

void CustomerAnimator::PayAtCounterAnim(bool value, bool) {
    if (engine::Animator* a = Anim()) a->SetTrigger(value ? "GiveCash" : "TakeCash");
}

void CustomerAnimator::StartEating() {
    if (engine::Animator* a = Anim()) a->SetTrigger("Start_Eating");
}

void CustomerAnimator::StopEating() {
    if (engine::Animator* a = Anim()) a->SetTrigger("Stop_Eating");
}

// Fires GrabCash; the trigger named TakeCash belongs to PayAtCounterAnim(false).
void CustomerAnimator::TakeCash() {
    if (engine::Animator* a = Anim()) a->SetTrigger("GrabCash");
}

void CustomerAnimator::LessAmount() {
    if (engine::Animator* a = Anim()) a->SetTrigger("LessAmount");
}

void CustomerAnimator::OverCashed(bool value) {
    if (engine::Animator* a = Anim()) a->SetBool("OverCashed", value);
}

void CustomerAnimator::Sit(bool value) {
    if (engine::Animator* a = Anim()) a->SetBool("isSitting", value);
}

void CustomerAnimator::PlayIdleAnimations() {
    // A second call while idling is ignored, so that two loops do not overwrite each other's
    // index.
    if (playingIdleAnim) return;
    playingIdleAnim = true;
    if (engine::Animator* a = Anim()) a->SetTrigger("Idle_Trigger");
    StartCoroutine(IdleLoop());
}

void CustomerAnimator::StopIdleAnimations() {
    if (!playingIdleAnim) return;
    playingIdleAnim = false;
    StopAllCoroutines();
}

engine::Routine CustomerAnimator::IdleLoop() {
    for (;;) {
        if (engine::Animator* a = Anim()) a->SetInteger("Idle_Index", engine::Random::Range(0, 5));
        co_await engine::WaitForSeconds(3.0);
    }
}

void CustomerAnimator::UpdateLayerWeight(int index, float weight, float duration) {
    // A zero duration would divide by zero in the routine, so the weight is set at once.
    if (duration <= 0.f) {
        if (engine::Animator* a = Anim()) a->SetLayerWeight(index, weight);
        return;
    }
    StartCoroutine(LayerWeightRoutine(index, weight, duration));
}

engine::Routine CustomerAnimator::LayerWeightRoutine(int index, float target, float duration) {
    engine::Animator* a = Anim();
    if (!a) co_return;
    const float start = a->GetLayerWeight(index);
    float progress = 0.f;
    for (;;) {
        // The first step is taken before the first wait: with a duration of 0.5 s and frames of
        // 0.125 s, progress goes 0.25, 0.5, 0.75, 1 and the blend ends on the fourth update.
        progress += engine::Time::deltaTime() / duration;
        // Checked again in each pass because the animator may be destroyed between frames, which
        // the pointer taken at the start would not show.
        if (!animator) co_return;
        animator->SetLayerWeight(index, start + std::clamp(progress, 0.f, 1.f) * (target - start));
        if (progress >= 1.f) co_return;
        co_await engine::NextFrame();
    }
}

void CustomerAnimator::SetSpeed(float value) {
    if (engine::Animator* a = Anim()) a->setSpeed(value);
}

void CustomerAnimator::LateUpdate() {
    engine::Animator* a = Anim();
    if (!a) return;
    if (!engine::Application::isHeadless()) {
        if (!a->enabled()) a->setEnabled(true);
        return;
    }
    // Headless: nobody sees the poses, so only the state machine runs (its states and events).
    if (a->enabled()) a->setEnabled(false);
    // The disabled animator does not advance by itself, so it is stepped here by the clock its
    // update mode asks for.
    a->Step(a->updateMode == engine::Animator::UpdateMode::UnscaledTime ? engine::Time::unscaledDeltaTime()
                                                                        : engine::Time::deltaTime());
}

void CustomerAnimator::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "animDampTime", animDampTime);
}
