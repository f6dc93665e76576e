/*
 * Moves the cashier between a start point, where it can be tapped and hired, and the till, where
 * it works. Hiring starts a walk whose end calls StartWorking; RestoreCashier reaches the same
 * method without walking. state_ gates what taps and Update may do, and walk_ holds the one walk
 * in progress, stopped before another begins. The counter learns through isCashierAtCounter
 * whether the cashier is in place.
 */
#include "Game/Staff/CashierController.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Debug.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/CashierManager.h"

PIZZERIA_COMPONENT(CashierController);

namespace {

// An unset marker falls back to the given value; callers pass the current pose, so the cashier
// then stays where it is.
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& g, const engine::Vector3& otherwise) {
    return g ? g->transform()->position() : otherwise;
}

engine::Quaternion RotationOf(const engine::Ref<engine::GameObject>& g, const engine::Quaternion& otherwise) {
    return g ? g->transform()->rotation() : otherwise;
}

} // namespace

bool CashierController::hired() const {
    return EconomyData::Instance().isCashierHired;
}

void CashierController::Interact() {
    // The state changes only if the panel really opened, so a failed attempt leaves the applicant
    // ready for another tap.
    if (state_ == State::Applicant && OpenHirePanel()) state_ = State::Hiring;
}

void CashierController::OnHireCancelled() {
    // Ignored outside Hiring, so a late cancel cannot pull a walking or working cashier back to
    // Applicant.
    if (state_ == State::Hiring) state_ = State::Applicant;
}

void CashierController::PlayAnimation_Idle() {
    SetTrigger("isIdle");
}
void CashierController::PlayAnimation_Walking() {
    SetTrigger("isWalking");
}
void CashierController::PlayAnimation_Typing() {
    SetTrigger("isTyping");
}
void CashierController::PlayAnimation_Unemployed() {
    SetTrigger("isUnemployed");
}

void CashierController::BecomeApplicant() {
    if (walk_.running()) StopCoroutine(walk_);
    gameObject()->SetActive(true);
    // The agent is off while the body is placed by hand, and comes back on once it stands at the
    // start point.
    EnableAgent(false);
    PlaceAt(PositionOf(startPosition_Transform, transform()->position()),
            RotationOf(startPosition_Transform, transform()->rotation()));
    EnableAgent(true);
    ShowProps(true);
    ShowTimer(false);
    SetTappable(true);
    PlayAnimation_Unemployed();
    state_ = State::Applicant;
}

void CashierController::OnHired() {
    auto& eco = EconomyData::Instance();
    // The hire begins with its full duration, and the saved flag is set before the walk, so
    // hired() is already true on the way to the till.
    eco.hireCashierCurrentDuration = eco.hireCashierTotalDuration;
    eco.isCashierHired = true;
    MoveTowardsCounter();
}

void CashierController::MoveTowardsCounter() {
    if (walk_.running()) StopCoroutine(walk_);
    walk_ = StartCoroutine(ToCounter());
}

engine::Routine CashierController::ToCounter() {
    state_ = State::WalkingToTill;
    // Taps and applicant props go away before the walk, not on arrival.
    SetTappable(false);
    ShowProps(false);
    PlayAnimation_Walking();
    co_await WalkIntoPose(PositionOf(typingPosition_Transform, transform()->position()),
                          RotationOf(typingPosition_Transform, transform()->rotation()), "isIdle", true);
    // Reached only when the walk has finished; a walk stopped on the way never reports the cashier
    // at the till.
    StartWorking();
}

void CashierController::StartWorking() {
    state_ = State::Working;
    // Matches the idle pose on arrival, so Update starts the typing animation if a bill is already
    // running.
    typing_ = false;
    if (CashierManager* m = CashierManager::instance()) m->CheckHireCashier();
    if (CounterManager* counter = CounterManager::instance()) {
        // Set before the check below, so the counter sees the cashier in place when it decides on
        // automatic checkout.
        counter->isCashierAtCounter = true;
        counter->CheckAutomateCheckouts();
    }
}

void CashierController::MoveTowardsStartPoint() {
    // Cleared before the first step, so the counter does not count on the cashier during the walk
    // back.
    if (CounterManager* counter = CounterManager::instance()) counter->isCashierAtCounter = false;
    if (walk_.running()) StopCoroutine(walk_);
    walk_ = StartCoroutine(ToStartPoint());
}

engine::Routine CashierController::ToStartPoint() {
    state_ = State::WalkingBack;
    typing_ = false;
    EnableAgent(true);
    PlayAnimation_Walking();
    co_await WalkIntoPose(PositionOf(startPosition_Transform, transform()->position()),
                          RotationOf(startPosition_Transform, transform()->rotation()), "isUnemployed",
                          false);
    // Tapping and props return only on arrival, and Interact opens nothing until the state is
    // Applicant again.
    SetTappable(true);
    ShowProps(true);
    state_ = State::Applicant;
}

// Puts the cashier straight at the till: the object is inactive while it is moved, and the agent
// stays off because there is no path to walk.
void CashierController::RestoreCashier() {
    if (walk_.running()) StopCoroutine(walk_);
    gameObject()->SetActive(false);
    EnableAgent(false);
    transform()->setPosition(PositionOf(typingPosition_Transform, transform()->position()));
    transform()->setRotation(RotationOf(typingPosition_Transform, transform()->rotation()));
    gameObject()->SetActive(true);
    EnableAgent(false);
    SetTappable(false);
    ShowProps(false);
    PlayAnimation_Idle();
    StartWorking();
}

void CashierController::Update() {
    if (state_ != State::Working) return;
    // The counter's automatic checkout is the cashier's work: it types while a bill runs.
    CounterManager* counter = CounterManager::instance();
    const bool busy = counter && counter->automaticRunning();
    // Triggers fire only when busy changes; without this test the animation would be triggered
    // again on each frame.
    if (busy == typing_) return;
    typing_ = busy;
    if (busy)
        PlayAnimation_Typing();
    else
        PlayAnimation_Idle();
}

void CashierController::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    // The base class reads its own fields first; the two markers here are optional, as PositionOf
    // and RotationOf cope without them.
    StaffMember::Deserialize(f, ctx);
    std::string p;
    if (engine::fields::Read(f, "typingPosition_Transform", p)) ctx.LinkObject(typingPosition_Transform, p);
    if (engine::fields::Read(f, "startPosition_Transform", p)) ctx.LinkObject(startPosition_Transform, p);
}
