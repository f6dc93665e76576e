#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/HUD/Money.h"
#include "Game/Player/IInteractable.h"
#include "Game/Staff/SalaryBand.h"
#include <string>

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Outline;
class Text;
} // namespace engine

// What the cashier and the cleaner share: the applicant with its sign board and CV, the hiring panel's
// salary (whole cents, always within its band), the hire's timer display, the animator triggers and
// watched walks over the navigation mesh.
class StaffMember : public engine::Component, public IInteractable {
public:
    enum class WalkResult { Arrived, Unreachable, NoProgress, TimedOut };
    // Seconds a walk may take before it is given up, and seconds without getting closer before it
    // re-plans once (and then gives up).
    static constexpr float kWalkTimeout = 30.f;
    static constexpr float kNoProgressTimeout = 6.f;
    static constexpr float kBlendSeconds = 0.5f;
    static constexpr float kSoundGap = 0.15f;

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> tapCollider;
    engine::Ref<engine::Outline> outLine;
    engine::Ref<engine::GameObject> signBoardInHand, CVInHand;
    // The HUD badge shown while hired and its text; scene paths, found when first used.
    std::string timerDisplayPath, timerTextPath;
    std::string hireName; // shown on the hiring panel
    engine::Vector4 portraitColour{1.f};

    float minSalary = 10.f, maxSalary = 60.f;
    float currentSalary = 10.f; // the last salary paid; the panel starts from it
    float incrementAmount = 0.1f;
    float incrementInterval = 0.0005f;
    float distanceThreshold = 0.35f; // arrival distance of a walk

    money::Cents currentSalaryTemp; // the salary being chosen
    int energyRequired = 0;
    bool isButtonHeld_Increment = false, isButtonHeld_Decrement = false;
    bool CallingSound = false;

    SalaryBand band() const { return SalaryBand::FromDollars(minSalary, maxSalary); }
    virtual bool hired() const = 0;

    // The applicant is tapped: the hiring panel opens for it (not while hired).
    void Interact() override { OpenHirePanel(); }
    bool OpenHirePanel();
    void OnHoverEnter() override;
    void OnHoverExit() override;

    // The hiring panel's controls.
    void OnSliderChange(float value);
    void Step(bool up);
    void OnPointerDown_Increment() { StartHolding(true); }
    void OnPointerUp_Increment() { StopHolding(); }
    void OnPointerDown_Decrement() { StartHolding(false); }
    void OnPointerUp_Decrement() { StopHolding(); }
    // Steps every incrementInterval until released.
    void StartHolding(bool up);
    void StopHolding();
    // Energy for `salary` (shown on the panel); returns it.
    int HireEnergyRequirement(money::Cents salary);
    // Refused with a red toast when energy or cash is short; otherwise pays, books the salary as the
    // day's other cost, closes the panel and starts the hire. Returns whether it was hired.
    bool OnHireButton();
    void OnCloseButton();

    // "{0:00}:{1:00}" of whole minutes and seconds.
    static std::string TimerText(float seconds);
    void UpdateTimerTextUI(float seconds);
    void ShowTimer(bool show);
    void ShowProps(bool show);
    void SetTrigger(const char* name);
    // The applicant's collider can be tapped.
    void SetTappable(bool on);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

protected:
    virtual const char* placement() const = 0;
    // The hire was paid: start working.
    virtual void OnHired() = 0;
    // The panel was closed without hiring.
    virtual void OnHireCancelled() {}

    // Walks to the mesh point nearest `point` until within `reach` of it, watched: no progress re-plans
    // once, then gives up; a walk over kWalkTimeout is given up too. Arrival is measured from where the
    // agent stands, never taken from a path still being planned.
    engine::Routine WalkTo(engine::Vector3 point, float reach, WalkResult& result);
    // Walks to `at` and blends into the pose there; a walk that cannot arrive puts the figure at `at`
    // at once, so no hire waits on a path that does not exist. `arrived` is the trigger set on arrival;
    // `agentOff` stops the agent for good (a pose held at a station).
    engine::Routine WalkIntoPose(engine::Vector3 at, engine::Quaternion facing, const char* arrived,
                                 bool agentOff);
    // Over kBlendSeconds from where it stands into `pose`.
    engine::Routine BlendInto(engine::Vector3 position, engine::Quaternion rotation);
    // Puts the figure at a pose at once (agent warped when enabled).
    void PlaceAt(const engine::Vector3& position, const engine::Quaternion& rotation);
    void EnableAgent(bool on);
    void TurnTowards(const engine::Vector3& point);

private:
    engine::Routine Hold(bool up);
    engine::GameObject* TimerDisplay();

    engine::Coroutine hold_;
    engine::Ref<engine::GameObject> timerDisplay_;
    engine::Ref<engine::Text> timerText_;
    float lastSound_ = -1.f;
};
