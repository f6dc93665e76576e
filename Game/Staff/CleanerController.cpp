/*
 * Runs the cleaner as a state machine in which one coroutine, work_, does the walking and
 * handling, and Run swaps that coroutine and its state together. IsAnyTrashTrayAvaliable chooses
 * the work; the hire methods call it directly and Update calls it when replan_ is set. A routine
 * that wants new work sets replan_ instead of calling it, because Run would stop the very routine
 * it was called from. CleanerManager reads AbleToPickItem and holds back the end of a hire until
 * it is true.
 */
#include "Game/Staff/CleanerController.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Platform/Debug.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Customers/NavMeshAgentX.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/CleanerManager.h"
#include "Game/Storage/TrashBin.h"

PIZZERIA_COMPONENT(CleanerController);

namespace {

constexpr float kPickUpDelay = 0.25f;
constexpr float kPickUpSeconds = 1.2f;
constexpr float kThrowDelay = 0.2f;
constexpr float kThrowSeconds = 1.f;

engine::Vector3 PickUpPoint(const TrayGarbage& tray) {
    const Chair* chair = tray.chair();
    return chair && chair->StandingPoint ? chair->StandingPoint->transform()->position()
                                         : tray.transform()->position();
}

} // namespace

bool CleanerController::hired() const {
    return EconomyData::Instance().isCleanerHired;
}

// Stricter than hired(): when the time runs out with a tray in the hands, isCleanerHired stays
// true until the tray is binned. The test on the remaining time covers that gap, so no further
// tray is started.
bool CleanerController::working() const {
    const auto& eco = EconomyData::Instance();
    const CleanerManager* m = CleanerManager::Existing();
    return eco.isCleanerHired && eco.hireCleanerCurrentDuration > 0.f && !(m && m->CleanerIsNotHired);
}

// Null counts as not takeable, so callers can pass the pointer of an emptied reference. The chair
// is checked as well, because a tray can still be active after its chair has lost its trash.
bool CleanerController::Takeable(const TrayGarbage* tray) {
    if (!tray || !tray->gameObject()->activeInHierarchy() || tray->IsSpawned || tray->IsPickByPlayer ||
        tray->IsPickByCleaner || tray->isInteractable)
        return false;
    const Chair* chair = tray->chair();
    return chair && chair->hasTrash;
}

TrayGarbage* CleanerController::NewestTray() const {
    CleanerManager* m = CleanerManager::Existing();
    if (!m) return nullptr;
    // New trays are appended, so the search runs from the back. With A, B and C listed and C
    // already picked by the player, the result is B.
    for (auto it = m->GarbageTrays.rbegin(); it != m->GarbageTrays.rend(); ++it)
        if (Takeable(it->get())) return it->get();
    return nullptr;
}

void CleanerController::Run(engine::Routine routine, State state) {
    if (work_.running()) StopCoroutine(work_);
    // Set before the routine starts, so a state the routine sets for itself is not overwritten
    // here.
    state_ = state;
    atStandingPoint_ = false;
    work_ = StartCoroutine(std::move(routine));
}

void CleanerController::Interact() {
    // The state changes only if the panel opened; while it is Hiring, further taps do nothing.
    if (state_ == State::Applicant && OpenHirePanel()) state_ = State::Hiring;
}

void CleanerController::OnHireCancelled() {
    if (state_ == State::Hiring) state_ = State::Applicant;
}

void CleanerController::BecomeApplicant() {
    if (work_.running()) StopCoroutine(work_);
    gameObject()->SetActive(true);
    // The agent is off while the transform is set directly and comes back on at the new place;
    // ResumeHire does the same.
    EnableAgent(false);
    if (CleanerManager* m = CleanerManager::Existing(); m && m->StartingPoint)
        PlaceAt(m->StartingPoint->transform()->position(), m->StartingPoint->transform()->rotation());
    EnableAgent(true);
    AbleToPickItem = true;
    GoTowardStandPoint = isTriggered = false;
    CarryPose(false);
    if (garbageTray) garbageTray->SetActive(false);
    ShowProps(true);
    ShowTimer(false);
    SetTappable(true);
    SetTrigger("isUnemployed");
    state_ = State::Applicant;
}

void CleanerController::OnHired() {
    auto& eco = EconomyData::Instance();
    // The time must be filled in before the countdown starts and before work is looked for: with
    // zero left the countdown would end at once and working() would be false.
    eco.hireCleanerCurrentDuration = eco.hireCleanerTotalDuration;
    eco.isCleanerHired = true;
    CleanerManager* m = CleanerManager::Existing();
    if (m) m->CleanerIsNotHired = false;
    AbleToPickItem = true;
    ShowProps(false);
    SetTappable(false);
    state_ = State::Idle;
    if (m) {
        m->CheckCleanerCashier();
        m->CollectShownTrays();
    }
    IsAnyTrashTrayAvaliable();
}

void CleanerController::ResumeHire() {
    gameObject()->SetActive(true);
    GoTowardStandPoint = false;
    CleanerManager* m = CleanerManager::Existing();
    EnableAgent(false);
    engine::GameObject* at = m ? m->GetStandingPoint() : nullptr;
    engine::GameObject* facing = m ? m->GetStandingPoint() : nullptr;
    if (at) transform()->setPosition(at->transform()->position());
    if (facing) transform()->setRotation(facing->transform()->rotation());
    EnableAgent(true);
    AbleToPickItem = true;
    ShowProps(false);
    SetTappable(false);
    SetTrigger("isIdle");
    state_ = State::Idle;
    // When a point was found, this keeps the search below from starting a walk to another one if
    // there is no tray.
    atStandingPoint_ = at != nullptr;
    engine::Debug::Log("Is Hired");
    if (m) {
        m->CheckCleanerCashier();
        m->CollectShownTrays();
    }
    IsAnyTrashTrayAvaliable();
}

void CleanerController::IsAnyTrashTrayAvaliable() {
    replan_ = false;
    if (!working() || !AbleToPickItem) return;
    if (TrayGarbage* tray = NewestTray()) {
        // Already heading for the newest tray, so the walk goes on undisturbed. A newer tray does
        // redirect a cleaner that is still on its way, but not one with its hands full.
        if (state_ == State::ToTray && trayGarbage.get() == tray) return;
        Run(CollectTray(engine::Ref<TrayGarbage>(tray)), State::ToTray);
        return;
    }
    if (state_ == State::ToTray) trayGarbage.reset();
    // Already waiting or on the way to wait. Without this, each search that finds nothing would
    // set off for another randomly drawn point.
    if (state_ == State::ToStandingPoint || (state_ == State::Idle && atStandingPoint_)) return;
    Run(ToStandingPoint(), State::ToStandingPoint);
}

size_t CleanerController::IsGarbageTrayAvaliable() {
    CleanerManager* m = CleanerManager::Existing();
    const size_t left = m ? m->Prune() : 0;
    // Just raises the flag, so this can be called in the middle of a walk without stopping it;
    // Update acts on it later.
    if (state_ == State::ToTray && !Takeable(trayGarbage.get())) replan_ = true;
    return left;
}

void CleanerController::Update() {
    // The tray it heads for was taken by the player (or went away): another one, or a standing point.
    if (state_ == State::ToTray && !Takeable(trayGarbage.get())) {
        trayGarbage.reset();
        replan_ = true;
    }
    if (replan_) IsAnyTrashTrayAvaliable();
}

engine::Routine CleanerController::ToStandingPoint() {
    GoTowardStandPoint = true;
    CleanerManager* m = CleanerManager::Existing();
    engine::GameObject* point = m ? m->GetStandingPoint() : nullptr;
    if (point) {
        target = point->transform()->position();
        WalkResult walk = WalkResult::Unreachable;
        co_await WalkTo(target, distanceThreshold, walk);
    }
    NavMeshAgentX::StopX(navMeshAgent.get());
    if (engine::GameObject* look = (m = CleanerManager::Existing()) ? m->GetStandingPoint() : nullptr)
        TurnTowards(look->transform()->position());
    GoTowardStandPoint = false;
    SetTrigger("isIdle");
    state_ = State::Idle;
    // Set even when the walk failed or there was no point, so the cleaner settles where it is
    // instead of trying again on every search.
    atStandingPoint_ = true;
    if (NewestTray()) replan_ = true;
}

engine::Routine CleanerController::CollectTray(engine::Ref<TrayGarbage> tray) {
    trayGarbage = tray;
    target = PickUpPoint(*tray);
    WalkResult walk = WalkResult::Unreachable;
    co_await WalkTo(target, kPickReach, walk);
    // Only the tray it came for, and only while it is still there to take.
    if (walk != WalkResult::Arrived || !tray || tray != trayGarbage || !Takeable(tray.get())) {
        if (walk != WalkResult::Arrived && tray) {
            engine::Debug::LogWarning("The cleaner cannot reach a tray; it is left to the player",
                                      tray->gameObject());
            // Taken off the list because the search requested below would otherwise choose the
            // same tray again and repeat the failed walk. CollectShownTrays can list it again at
            // the next hire.
            if (CleanerManager* m = CleanerManager::Existing())
                std::erase_if(m->GarbageTrays, [&](const engine::Ref<TrayGarbage>& t) { return t == tray; });
        }
        trayGarbage.reset();
        state_ = State::Idle;
        replan_ = true;
        co_return;
    }
    // The state has to leave ToTray along with this claim: IsPickByCleaner makes the tray
    // untakeable, and in ToTray Update would treat that as a lost target. AbleToPickItem going
    // false blocks new searches and the end of the hire until the throw is over.
    state_ = State::Picking;
    tray->IsPickByCleaner = true;
    isTriggered = false;
    AbleToPickItem = false;
    NavMeshAgentX::StopX(navMeshAgent.get());
    TurnTowards(tray->transform()->position());
    SetTrigger("isPickingTrash");
    co_await engine::WaitForSeconds(kPickUpDelay);
    if (garbageTray) garbageTray->SetActive(true);
    // Cleared off its chair the same way as by hand; a cleaner's tray yields no tip of its own.
    if (tray) tray->Interact();
    // The rest of the pick-up: 1.2 - 0.25 = 0.95 seconds, so both waits together last
    // kPickUpSeconds.
    co_await engine::WaitForSeconds(kPickUpSeconds - kPickUpDelay);
    CarryPose(true);
    co_await ToBinAndThrow();
}

engine::Routine CleanerController::ToBinAndThrow() {
    state_ = State::ToBin;
    CleanerManager* m = CleanerManager::Existing();
    const engine::Vector3 binPoint = m ? m->TrashBinPosition() : transform()->position();
    target = binPoint;
    WalkResult walk = WalkResult::Unreachable;
    co_await WalkTo(binPoint, distanceThreshold + 0.2f, walk);
    // A failed walk still goes on to the throw. Stopping here would leave AbleToPickItem false,
    // and neither the next search nor the end of the hire could proceed.
    if (walk != WalkResult::Arrived)
        engine::Debug::LogWarning("The cleaner cannot reach the bin; it empties its hands where it stands",
                                  gameObject());
    state_ = State::Throwing;
    isTriggered = true;
    NavMeshAgentX::StopX(navMeshAgent.get());
    engine::GameObject* bin = m ? m->TrashBin() : nullptr;
    // Facing the bin, or the way it walked when the scene has none.
    if (bin) TurnTowards(bin->transform()->position());
    SetTrigger("isTrashThrow");
    co_await engine::WaitForSeconds(kThrowDelay);
    // Manager and bin are looked up again because either may have gone during the wait.
    m = CleanerManager::Existing();
    bin = m ? m->TrashBin() : nullptr;
    if (bin) TurnTowards(bin->transform()->position());
    CarryPose(false);
    if (garbageTray) garbageTray->SetActive(false);
    if (bin)
        if (TrashBin* lid = bin->GetComponent<TrashBin>()) lid->PlayLid();
    co_await engine::WaitForSeconds(kThrowSeconds);
    // Hands count as free only after the full throw, 0.2 + 1 = 1.2 seconds. If the hire's time has
    // run out meanwhile, the search requested below finds working() false and CleanerManager sends
    // the cleaner home.
    AbleToPickItem = true;
    isTriggered = false;
    trayGarbage.reset();
    if ((m = CleanerManager::Existing())) m->Prune();
    state_ = State::Idle;
    replan_ = true;
}

void CleanerController::GoHome() {
    Run(ToStart(), State::GoingHome);
}

engine::Routine CleanerController::ToStart() {
    trayGarbage.reset();
    GoTowardStandPoint = false;
    CleanerManager* m = CleanerManager::Existing();
    engine::GameObject* start = m ? m->StartingPoint.get() : nullptr;
    if (start) {
        target = start->transform()->position();
        co_await WalkIntoPose(target, start->transform()->rotation(), "isUnemployed", false);
    } else {
        SetTrigger("isUnemployed");
    }
    AbleToPickItem = true;
    NavMeshAgentX::StopX(navMeshAgent.get());
    ShowProps(true);
    SetTappable(true);
    if ((m = CleanerManager::Existing())) m->CleanerIsNotHired = false;
    // Comes last, so a tap cannot open the hire panel until the cleaner is back with its props
    // shown.
    state_ = State::Applicant;
}

void CleanerController::CarryPose(bool on) {
    // The carry layer has index 1, so an animator needs at least two layers; with fewer, the pose
    // is left alone.
    if (engine::Animator* a = animator.get(); a && a->layerCount() > kCarryLayer)
        a->SetLayerWeight(kCarryLayer, on ? 1.f : 0.f);
}

void CleanerController::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StaffMember::Deserialize(f, ctx);
    std::string p;
    if (engine::fields::Read(f, "garbageTray", p)) ctx.LinkObject(garbageTray, p);
}
