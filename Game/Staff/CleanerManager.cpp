/*
 * Keeps the list of shown trays, answers where to wait and where to throw, and runs the cleaner's
 * hire from start to end. Trays enter through pickUpTrashItem or CollectShownTrays, and the
 * controller reads the list directly when it chooses work. The manager does not move the cleaner
 * step by step: it asks it to look again or to go home. The countdown and the controller meet at
 * AbleToPickItem, which delays the end of a hire while a tray is being handled.
 */
#include "Game/Staff/CleanerManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/CleanerController.h"
#include "Game/Staff/HireCountdown.h"
#include <algorithm>

PIZZERIA_COMPONENT(CleanerManager);

CleanerManager* CleanerManager::Instance() {
    if (!instance_) {
        if (auto* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<CleanerManager>(true);
    }
    return instance_.get();
}

void CleanerManager::Awake() {
    instance_ = this;
}

void CleanerManager::OnDestroy() {
    // Cleared only by the registered manager, so one destroyed late does not wipe out its
    // successor.
    if (instance_.get() == this) instance_.reset();
}

void CleanerManager::Start() {
    // A frame later, once the shop's navigation mesh is built.
    engine::Ref<CleanerManager> self(this);
    // The callback holds a reference instead of a bare pointer, so it does nothing if the manager
    // is destroyed before it runs.
    engine::Tween::DelayedCall(0.f, [self] {
        if (self) self->StartStep();
    });
}

void CleanerManager::StartStep() {
    if (!EconomyData::Instance().cleanerIsLocked) CheckHiredCleanerOnStart();
}

void CleanerManager::CheckHiredCleanerOnStart() {
    CleanerController* c = cleanerController.get();
    if (!c) return;
    if (EconomyData::Instance().isCleanerHired) {
        // Resuming also restarts the countdown, through CheckCleanerCashier.
        c->ResumeHire();
    } else if (c->state() == CleanerController::State::Inactive) {
        engine::Debug::Log("IsNotHired");
        c->BecomeApplicant();
    }
}

void CleanerManager::pickUpTrashItem(const engine::Vector3&, TrayGarbage* tray) {
    if (!tray) return;
    // Listed even with nobody hired, so the trays are waiting when a cleaner is taken on.
    GarbageTrays.emplace_back(tray);
    if (CleanerController* c = cleanerController.get(); c && EconomyData::Instance().isCleanerHired)
        c->LookForWorkSoon();
}

void CleanerManager::TrayGone(TrayGarbage*) {
    // The tray itself is not needed: the controller checks its own target and re-plans if that one
    // can no longer be taken.
    if (CleanerController* c = cleanerController.get()) c->IsGarbageTrayAvaliable();
}

void CleanerManager::CollectShownTrays() {
    engine::Scene* s = gameObject()->scene();
    if (!s) return;
    for (TrayGarbage* t : s->FindObjectsOfType<TrayGarbage>()) {
        const Chair* chair = t->chair();
        if (t->IsSpawned || !chair || !chair->hasTrash) continue;
        const bool listed = std::any_of(GarbageTrays.begin(), GarbageTrays.end(),
                                        [t](const engine::Ref<TrayGarbage>& r) { return r.get() == t; });
        // The check against the list matters because this runs at each hire and resume, when trays
        // may have been listed already.
        if (!listed) GarbageTrays.emplace_back(t);
    }
}

size_t CleanerManager::Prune() {
    std::erase_if(GarbageTrays, [](const engine::Ref<TrayGarbage>& t) {
        return !t || !t->gameObject()->activeInHierarchy();
    });
    return GarbageTrays.size();
}

// Draws afresh on each call, so two calls can give different points. Falls back to StartingPoint,
// which may itself be null, so callers check the result.
engine::GameObject* CleanerManager::GetStandingPoint() {
    std::vector<engine::GameObject*> points;
    for (auto& p : standingPoints)
        if (p) points.push_back(p.get());
    if (points.empty()) return StartingPoint.get();
    // Relies on Range leaving out its upper bound: with three points the index is 0, 1 or 2.
    return points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
}

engine::GameObject* CleanerManager::TrashBin() const {
    engine::Scene* s = gameObject()->scene();
    if (!s) return nullptr;
    // Searched by name on each call and not kept, so a bin that appears, is switched off or is
    // replaced during play is noticed.
    for (auto& o : s->objects())
        if (o && !o->isDestroying() && o->activeInHierarchy() && o->name() == kTrashBinName) return o.get();
    return nullptr;
}

engine::Vector3 CleanerManager::TrashBinPosition() const {
    // Tries the most exact place first: the bin's child point, the bin, trashBinPoint,
    // StartingPoint, then the manager's own position, so there is a target even in a bare scene.
    if (engine::GameObject* bin = TrashBin()) {
        if (engine::Transform* point = bin->transform()->Find(kTrashBinPointName)) return point->position();
        return bin->transform()->position();
    }
    if (trashBinPoint) return trashBinPoint->transform()->position();
    return StartingPoint ? StartingPoint->transform()->position() : transform()->position();
}

void CleanerManager::CheckCleanerCashier() {
    if (!EconomyData::Instance().isCleanerHired) return;
    // One countdown at a time, or the hire would run down twice as fast.
    if (countdown_.running()) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
}

engine::Routine CleanerManager::Countdown() {
    co_await HireCountdown::Run(&EconomyData::hireCleanerCurrentDuration,
                                engine::Ref<StaffMember>(cleanerController.get()));
    // A tray in the hands goes into the bin first.
    co_await engine::WaitUntil([this] {
        // The time is already zero here, so working() is false and no new tray can prolong this
        // wait.
        CleanerController* c = cleanerController.get();
        return !c || c->AbleToPickItem;
    });
    auto& eco = EconomyData::Instance();
    // Flag and record change before the walk home starts; saving now means a restart during that
    // walk finds the hire over.
    CleanerIsNotHired = true;
    eco.isCleanerHired = false;
    EconomyData::Save();
    if (CleanerController* c = cleanerController.get()) c->ShowTimer(false);
    MoveTowardStandingPoint();
}

void CleanerManager::MoveTowardStandingPoint() {
    if (CleanerController* c = cleanerController.get()) {
        c->GoTowardStandPoint = true;
        c->GoHome();
    }
}

void CleanerManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "cleanerController", p)) ctx.Link(cleanerController, p);
    std::vector<std::string> points;
    if (engine::fields::Read(f, "standingPoints", points)) ctx.LinkAllObjects(standingPoints, points);
    if (engine::fields::Read(f, "trashBinPoint", p)) ctx.LinkObject(trashBinPoint, p);
    if (engine::fields::Read(f, "StartingPoint", p)) ctx.LinkObject(StartingPoint, p);
}
