/*
 * Brings the cashier in and ends its hire, working from the shared economy record. One second
 * after Start or BringIn, an unlocked service either restores a running hire or puts up an
 * applicant. CheckHireCashier, called separately, starts the routine that runs the time down,
 * clears the hire, lets a running checkout finish and sends the cashier back to its start point.
 */
#include "Game/Staff/CashierManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/CashierController.h"
#include "Game/Staff/HireCountdown.h"

PIZZERIA_COMPONENT(CashierManager);

CashierManager* CashierManager::instance() {
    if (!instance_) {
        if (auto* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<CashierManager>(true);
    }
    return instance_.get();
}

void CashierManager::Awake() {
    instance_ = this;
}

void CashierManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void CashierManager::Start() {
    BringIn();
}

void CashierManager::BringIn() {
    // A second call inside the one-second wait replaces the pending start instead of adding
    // another.
    if (start_.running()) StopCoroutine(start_);
    start_ = StartCoroutine(StartRoutine());
}

engine::Routine CashierManager::StartRoutine() {
    co_await engine::WaitForSeconds(1.0);
    // The lock is read after the wait, so a service unlocked during that second still counts.
    if (!EconomyData::Instance().cashierIsLocked) CheckHiredCashierOnStart();
}

void CashierManager::CheckHiredCashierOnStart() {
    CashierController* c = cashierController.get();
    if (!c) return;
    if (EconomyData::Instance().isCashierHired)
        c->RestoreCashier();
    else if (c->state() == CashierController::State::Inactive)
        c->BecomeApplicant();
}

void CashierManager::CheckHireCashier() {
    if (!EconomyData::Instance().isCashierHired) return;
    // The earlier countdown has to stop first, or two routines would take time off the same field.
    if (countdown_.running()) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
}

engine::Routine CashierManager::Countdown() {
    co_await HireCountdown::Run(&EconomyData::hireCashierCurrentDuration,
                                engine::Ref<StaffMember>(cashierController.get()));
    // Looked up again after the wait.
    auto& eco = EconomyData::Instance();
    // Cleared and saved before the last bill is waited for, so a restart during that bill does not
    // bring the hire back.
    eco.isCashierHired = false;
    EconomyData::Save();
    if (CashierController* c = cashierController.get()) c->ShowTimer(false);
    // A bill the cashier is serving is finished first.
    co_await engine::WaitWhile([] {
        CounterManager* counter = CounterManager::instance();
        return counter && counter->automaticRunning();
    });
    if (CashierController* c = cashierController.get()) c->MoveTowardsStartPoint();
}

void CashierManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "cashierController", p)) ctx.Link(cashierController, p);
}
