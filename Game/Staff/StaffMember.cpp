/*
 * Carries an applicant from the tap to the paid hire and gives subclasses the means to walk and
 * pose the figure. OpenHirePanel sets the trial salary currentSalaryTemp, which the slider and
 * held buttons then change through the salary band, with energyRequired recomputed after each
 * change. OnHireButton checks both balances, pays, closes the panel and passes control to the
 * subclass through OnHired. The walking routines are coroutines: WalkIntoPose runs WalkTo, places
 * the figure directly if that fails, and finishes with BlendInto.
 */
#include "Game/Staff/StaffMember.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Render/Outline.h"
#include "Engine/UI/Text.h"
#include "Game/Customers/CustomerAnimator.h"
#include "Game/Customers/ExtensionNavMesh.h"
#include "Game/Customers/NavMeshAgentX.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Staff/StaffHirePanel.h"
#include "Game/Storage/HoverFeedback.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Height is left out, so a target slightly above or below the figure's origin can still count as
// reached.
float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

void PlayClip(ClipType clip) {
    GameFeedback::PlayClip(static_cast<int>(clip));
}

void Refuse(const std::string& message) {
    if (UIManager* hud = UIManager::instance())
        hud->Refuse(message);
    else
        GameFeedback::Refuse(message);
}

// How far from the mesh a walk's target may lie.
constexpr float kSnapDistance = 2.f;

} // namespace

// ---- the hiring panel --------------------------------------------------------------------------------

bool StaffMember::OpenHirePanel() {
    StaffHirePanel* panel = StaffHirePanel::instance();
    if (hired() || !panel || panel->isOpen()) return false;
    // The applicant cannot be tapped again while its panel is up; OnCloseButton turns the collider
    // back on.
    SetTappable(false);
    // Salary and energy are worked out before Open, which displays both. Clamping covers a stored
    // salary outside the range.
    currentSalaryTemp = band().Clamp(money::Cents::FromDollars(currentSalary));
    HireEnergyRequirement(currentSalaryTemp);
    panel->Open(*this);
    if (PlayerHands* hands = PlayerHands::instance()) {
        hands->ResetInteraction();
        hands->EnterStationView(true);
    }
    if (PlayerManager* pm = PlayerManager::instance()) pm->EnterStationView(pm->playerCameraTransform(), 0.f);
    PlayClip(ClipType::UIPopUp);
    engine::Haptics::Play(engine::HapticKind::LightImpact);
    return true;
}

int StaffMember::HireEnergyRequirement(money::Cents salary) {
    energyRequired = band().EnergyFor(salary);
    // The panel is shared, so only the applicant it currently shows may write to it.
    if (StaffHirePanel* panel = StaffHirePanel::instance(); panel && panel->current.get() == this)
        panel->ShowSalary(*this);
    return energyRequired;
}

void StaffMember::OnSliderChange(float value) {
    // The slider's float is only a position: the salary is kept to the cent and within its range.
    currentSalaryTemp = band().Clamp(money::Cents::FromDollars(value));
    HireEnergyRequirement(currentSalaryTemp);
    const float now = engine::Time::unscaledTime();
    // Limits the click while dragging: with changes at 0.00, 0.10 and 0.16 seconds, it sounds at
    // 0.00 and 0.16. The salary itself is updated on every change. CallingSound lets the very
    // first change sound whatever the clock says.
    if (CallingSound && now - lastSound_ < kSoundGap) return;
    PlayClip(ClipType::IncrementDecrement);
    lastSound_ = now;
    CallingSound = true;
}

void StaffMember::Step(bool up) {
    const SalaryBand b = band();
    const money::Cents next = b.Step(currentSalaryTemp, money::Cents::FromDollars(incrementAmount), up);
    // At an end of the range nothing changes, so a button still held there makes no sound. With a
    // maximum of 60.00 and steps of 10 cents, 59.95 goes to 60.00 and stays.
    if (next == currentSalaryTemp) return;
    currentSalaryTemp = next;
    HireEnergyRequirement(currentSalaryTemp);
    PlayClip(ClipType::IncrementDecrement);
}

engine::Routine StaffMember::Hold(bool up) {
    // The first step comes before any wait, so a short tap still moves the salary once. The flag
    // is read again after each wait, which ends the loop on release.
    while (up ? isButtonHeld_Increment : isButtonHeld_Decrement) {
        Step(up);
        co_await engine::WaitForSeconds(incrementInterval);
    }
}

void StaffMember::StartHolding(bool up) {
    // Ends an earlier hold first, so up and down never run together. The flag must be set before
    // the coroutine starts, because Hold tests it before its first step.
    StopHolding();
    (up ? isButtonHeld_Increment : isButtonHeld_Decrement) = true;
    hold_ = StartCoroutine(Hold(up));
}

void StaffMember::StopHolding() {
    isButtonHeld_Increment = isButtonHeld_Decrement = false;
    if (hold_.running()) StopCoroutine(hold_);
}

bool StaffMember::OnHireButton() {
    auto& eco = EconomyData::Instance();
    // Salary and energy are derived afresh from the trial salary, so the charge does not depend on
    // what the panel last displayed.
    const money::Cents salary = band().Clamp(currentSalaryTemp);
    const int energy = band().EnergyFor(salary);
    if (eco.energy < energy) {
        Refuse(Messages::ToastLangEnergy());
        return false;
    }
    // Compared in whole cents, so an exact balance is enough: 25.50 in cash pays a salary of
    // 25.50.
    if (money::ToCents(eco.cash) < salary.value) {
        Refuse(Messages::ToastLangCash());
        return false;
    }
    if (UIManager* hud = UIManager::instance()) {
        // Zero amounts skip the HUD. In a range of 10 to 60 dollars, a salary of 55 lies in the
        // top fifth, needs no energy and makes only the cash call.
        if (energy > 0 && !hud->UpdateEnergy(energy, uicolors::Red, placement())) return false;
        if (salary.value > 0 && !hud->UpdateCash(salary, uicolors::Red)) return false;
    } else {
        eco.energy -= energy;
        // The subtraction is done in cents to avoid fractions creeping in: 10000 less 2550 is
        // 7450, or 74.50.
        eco.cash = money::FromCents(money::ToCents(eco.cash) - salary.value);
    }
    // The day's summary counts what the staff cost.
    eco.BookOtherCost(salary);
    StopHolding();
    // The paid salary becomes the starting point the next time the panel opens.
    currentSalary = static_cast<float>(salary.dollars());
    energyRequired = energy;
    if (StaffHirePanel* panel = StaffHirePanel::instance(); panel && panel->current.get() == this)
        panel->Close();
    PlayClip(ClipType::ButtonClick);
    engine::Haptics::Play(engine::HapticKind::LightImpact);
    // Runs before the save, so anything the subclass records in EconomyData when it starts work is
    // stored along with the payment.
    OnHired();
    EconomyData::Save();
    return true;
}

void StaffMember::OnCloseButton() {
    StopHolding();
    SetTappable(true);
    if (StaffHirePanel* panel = StaffHirePanel::instance(); panel && panel->current.get() == this)
        panel->Close();
    PlayClip(ClipType::ButtonClick);
    engine::Haptics::Play(engine::HapticKind::LightImpact);
    // Comes last, when the panel has let go of this applicant and the collider is on again.
    OnHireCancelled();
}

void StaffMember::OnHoverEnter() {
    if (hired()) return;
    if (outLine) outLine->setEnabled(true);
    HoverFeedback::SetColour(HoverFeedback::Green);
    HoverFeedback::ShowButtonOutline(true);
}

// Unlike entering, leaving does not ask hired(), so an outline lit before the hire is still
// cleared afterwards.
void StaffMember::OnHoverExit() {
    if (outLine) outLine->setEnabled(false);
    HoverFeedback::ShowButtonOutline(false);
}

// ---- figure and HUD ----------------------------------------------------------------------------------

std::string StaffMember::TimerText(float seconds) {
    // Negative, infinite and NaN times show as 00:00, and fractions are dropped: 125.9 becomes 125
    // and reads 02:05. Minutes are not wrapped into hours, so 6000 seconds read 100:00.
    const int whole = std::isfinite(seconds) ? static_cast<int>(std::floor(std::max(0.f, seconds))) : 0;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", whole / 60, whole % 60);
    return out;
}

engine::GameObject* StaffMember::TimerDisplay() {
    engine::Scene* s = gameObject()->scene();
    // Each lookup is repeated on later calls until it succeeds, so a badge that appears in the
    // scene later is still found. An empty path turns the search off.
    if (!timerDisplay_ && s && !timerDisplayPath.empty()) timerDisplay_ = s->Find(timerDisplayPath);
    if (!timerText_ && s && !timerTextPath.empty())
        if (engine::GameObject* g = s->Find(timerTextPath)) timerText_ = g->GetComponent<engine::Text>();
    return timerDisplay_.get();
}

void StaffMember::UpdateTimerTextUI(float seconds) {
    TimerDisplay();
    if (timerText_) timerText_->text = TimerText(seconds);
}

void StaffMember::ShowTimer(bool show) {
    if (engine::GameObject* g = TimerDisplay()) g->SetActive(show);
}

void StaffMember::ShowProps(bool show) {
    if (signBoardInHand) signBoardInHand->SetActive(show);
    if (CVInHand) CVInHand->SetActive(show);
}

void StaffMember::SetTrigger(const char* name) {
    // Figures may have different animator controllers; a trigger the controller lacks is passed
    // over.
    if (engine::Animator* a = animator.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}

void StaffMember::SetTappable(bool on) {
    if (tapCollider) tapCollider->setEnabled(on);
    // Keeps an applicant that can no longer be tapped from staying outlined.
    if (!on && outLine) outLine->setEnabled(false);
}

void StaffMember::LateUpdate() {
    engine::Animator* a = animator.get();
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!a) return;
    const float speed = agent && agent->enabled() ? glm::length(agent->velocity()) : 0.f;
    // The customers' walk cycle, its stride matched to the walking speed.
    a->SetFloat("velocity", std::clamp(speed / CustomerAnimator::kStrideSpeed, 0.f, 1.f), 0.05f,
                engine::Time::deltaTime());
    // Below the stride speed only the blend changes, above it only the playback: at half that
    // speed the values head for 0.5 and 1, at one and a half times for 1 and 1.5.
    a->SetFloat("strideSpeed", std::max(1.f, speed / CustomerAnimator::kStrideSpeed));
}

void StaffMember::Start() {
    // Outlined only while aimed at.
    if (outLine) outLine->setEnabled(false);
}

void StaffMember::OnDisable() {
    StopHolding();
}

// ---- walking -----------------------------------------------------------------------------------------

void StaffMember::EnableAgent(bool on) {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent) return;
    // Stopped while still enabled, before the agent is switched off.
    if (!on) NavMeshAgentX::StopX(agent);
    agent->setEnabled(on);
    // The transform may have been moved while the agent was off, so the agent is brought to the
    // figure's present position before it walks.
    if (on) agent->Warp(transform()->position());
}

void StaffMember::PlaceAt(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    // An enabled agent keeps its own position and has to be warped along with the transform, or it
    // could pull the figure back.
    if (agent && agent->enabled()) {
        NavMeshAgentX::StopX(agent);
        agent->Warp(position);
    }
    transform()->setPosition(position);
    transform()->setRotation(rotation);
}

void StaffMember::TurnTowards(const engine::Vector3& point) {
    engine::Vector3 d = point - transform()->position();
    d.y = 0.f;
    // A point straight above, below or at the figure gives no direction, and normalizing a zero
    // vector would yield NaN.
    if (glm::length(d) < 1e-3f) return;
    transform()->setRotation(engine::math::LookRotation(glm::normalize(d)));
}

engine::Routine StaffMember::WalkTo(engine::Vector3 point, float reach, WalkResult& result) {
    // Set first, so that every early exit reports failure. As result is a reference used across
    // waits, the caller's variable has to outlive the routine; WalkIntoPose keeps it in its own
    // coroutine.
    result = WalkResult::Unreachable;
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent) co_return;
    if (!agent->enabled()) EnableAgent(true);
    engine::NavMeshHit hit;
    // If no mesh lies within two units, the point stays as given and the reachability test below
    // decides.
    if (engine::NavMesh::SamplePosition(point, kSnapDistance, hit, agent->areaMask)) point = hit.position;
    if (!ExtensionNavMesh::PathIsReachable(agent, point, reach) || !agent->SetDestination(point)) co_return;
    agent->setIsStopped(false);
    SetTrigger("isWalking");
    const double started = engine::Time::timeAsDouble();
    float best = GroundDistance(transform()->position(), point);
    float idle = 0.f;
    bool replanned = false;
    while (true) {
        co_await engine::NextFrame();
        // Fetched again after each wait, since the agent may be destroyed or disabled in between;
        // the result then stays Unreachable.
        agent = navMeshAgent.get();
        if (!agent || !agent->enabled()) co_return;
        const float d = GroundDistance(transform()->position(), point);
        if (d <= reach && !agent->pathPending()) {
            result = WalkResult::Arrived;
            break;
        }
        if (engine::Time::timeAsDouble() - started > kWalkTimeout) {
            result = WalkResult::TimedOut;
            break;
        }
        // Only a gain of more than 0.1 over the best distance counts as progress. From a best of
        // 5.0, 4.95 keeps the idle time running, while 4.85 resets it; jitter on the spot
        // therefore cannot keep a blocked walk alive.
        if (d < best - 0.1f) {
            best = d;
            idle = 0.f;
            continue;
        }
        idle += engine::Time::deltaTime();
        if (idle <= kNoProgressTimeout && !agent->isStuck()) continue;
        // The one re-plan covers the whole walk: progress made after it does not earn another, so
        // the next stall ends with NoProgress.
        if (replanned) {
            result = WalkResult::NoProgress;
            break;
        }
        replanned = true;
        idle = 0.f;
        agent->SetDestination(point);
    }
    NavMeshAgentX::StopX(agent);
    if (result != WalkResult::Arrived)
        engine::Debug::LogWarning("A staff walk ended without arriving", gameObject());
}

engine::Routine StaffMember::WalkIntoPose(engine::Vector3 at, engine::Quaternion facing, const char* arrived,
                                          bool agentOff) {
    WalkResult walk = WalkResult::Unreachable;
    co_await WalkTo(at, distanceThreshold, walk);
    if (walk == WalkResult::Arrived) {
        engine::Debug::Log("Destination reached!");
    } else {
        engine::Debug::LogWarning("A staff walk did not arrive; the figure is put at its place",
                                  gameObject());
        PlaceAt(at, facing);
    }
    // Done before the blend, so the agent does not compete with BlendInto for the transform.
    if (agentOff) EnableAgent(false);
    SetTrigger(arrived);
    // Closes the gap an arrival may leave, up to distanceThreshold, and turns the figure to its
    // facing. After PlaceAt it starts from the final pose already.
    co_await BlendInto(at, facing);
}

engine::Routine StaffMember::BlendInto(engine::Vector3 position, engine::Quaternion rotation) {
    // The start pose is captured once and each frame mixes from it, so steps do not compound.
    // Frames of 0.1 seconds add 0.2 each and finish in five; the cap at 1 makes the last frame
    // land on the target.
    const engine::Vector3 fromPos = transform()->position();
    const engine::Quaternion fromRot = transform()->rotation();
    for (float progress = 0.f; progress < 1.f;) {
        co_await engine::NextFrame();
        progress = std::min(1.f, progress + engine::Time::deltaTime() / kBlendSeconds);
        transform()->setPosition(glm::mix(fromPos, position, progress));
        transform()->setRotation(glm::normalize(glm::slerp(fromRot, rotation, progress)));
    }
}

void StaffMember::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "navMeshAgent", p)) ctx.Link(navMeshAgent, p);
    if (engine::fields::Read(f, "animator", p)) ctx.Link(animator, p);
    if (engine::fields::Read(f, "tapCollider", p)) ctx.Link(tapCollider, p);
    if (engine::fields::Read(f, "outLine", p)) ctx.Link(outLine, p);
    if (engine::fields::Read(f, "signBoardInHand", p)) ctx.LinkObject(signBoardInHand, p);
    if (engine::fields::Read(f, "CVInHand", p)) ctx.LinkObject(CVInHand, p);
    engine::fields::Read(f, "timerDisplay", timerDisplayPath);
    engine::fields::Read(f, "timerText", timerTextPath);
    engine::fields::Read(f, "hireName", hireName);
    engine::fields::Read(f, "portraitColour", portraitColour);
    engine::fields::Read(f, "minSalary", minSalary);
    engine::fields::Read(f, "maxSalary", maxSalary);
    engine::fields::Read(f, "currentSalary", currentSalary);
    engine::fields::Read(f, "incrementAmount", incrementAmount);
    engine::fields::Read(f, "incrementInterval", incrementInterval);
    engine::fields::Read(f, "distanceThreshold", distanceThreshold);
    // Needs the salary limits read above. A stored salary of 80 with a maximum of 60 starts as
    // 60.00.
    currentSalaryTemp = band().Clamp(money::Cents::FromDollars(currentSalary));
}
