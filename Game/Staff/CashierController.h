#pragma once
#include "Game/Staff/StaffMember.h"

// The cashier: an applicant at its start point until hired, then it walks to the till and stands at the
// typing point while the counter's automatic checkout serves the queue. A walk that cannot arrive ends
// with the cashier put at its pose anyway, so the counter is never held by a cashier on its way.
class CashierController : public StaffMember {
public:
    enum class State { Inactive, Applicant, Hiring, WalkingToTill, Working, WalkingBack };

    engine::Ref<engine::GameObject> typingPosition_Transform, startPosition_Transform;

    State state() const { return state_; }
    bool hired() const override;

    void Interact() override;
    // Stands as an applicant at the start point with sign board and CV.
    void BecomeApplicant();
    void MoveTowardsCounter();
    void MoveTowardsStartPoint();
    void RestoreCashier();

    void PlayAnimation_Idle();
    void PlayAnimation_Walking();
    void PlayAnimation_Typing();
    void PlayAnimation_Unemployed();

    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

protected:
    const char* placement() const override { return "CashierPrice"; }
    void OnHired() override;
    void OnHireCancelled() override;

private:
    engine::Routine ToCounter();
    engine::Routine ToStartPoint();
    // At the till: the countdown runs and the counter serves by itself.
    void StartWorking();

    State state_ = State::Inactive;
    bool typing_ = false;
    engine::Coroutine walk_;
};
