/*
 * Runs a paid customer's meal as a chain of coroutines on the customer's own object. Begin checks
 * the dine-in rule, takes the customer out of the counter line and starts DineIn, which asks the
 * shop for a seat until one is reached or the meal is called off. MoveTowardsChair carries a
 * successful walk through sitting, eating and standing up. Both outcomes go through Finish, which
 * gives back chair, spot and tray and starts the walk out on the controller. stage_ tells
 * OnDisable whether a meal is still holding something.
 */
#include "Game/Customers/CustomerDineIn.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Tween/Tween.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Customers/CustomerAnimator.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/Customers/ExtensionNavMesh.h"
#include "Game/Customers/NavMeshAgentX.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/MovableFurniture.h"
#include <algorithm>

PIZZERIA_COMPONENT(CustomerDineIn);

namespace {

// Height is ignored, so a chair counts as moved only when it shifts across the floor.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

// A missing table, or one without MovableFurniture, counts as standing still.
bool Carried(const DiningTable* table) {
    const auto* f = table ? table->GetComponent<MovableFurniture>() : nullptr;
    return f && f->carried();
}

engine::Transform* StandingPointOf(const Chair* chair) {
    return chair && chair->StandingPoint ? chair->StandingPoint->transform() : nullptr;
}

} // namespace

// The served count must be a positive multiple of three: at 3 or 6 the customer dines, at 0, 4 or
// 5 it does not. At least one live table is needed as well; whether a chair is free is left to
// DineIn.
bool CustomerDineIn::WantsDineIn() {
    PizzaShopManager* shop = PizzaShopManager::Instance();
    if (!shop || std::none_of(shop->DiningTables.begin(), shop->DiningTables.end(),
                              [](const auto& t) { return static_cast<bool>(t); }))
        return false;
    const EconomyData& eco = EconomyData::Instance();
    if (!eco.isShopOpen || eco.CustomersServedCount <= 0 || eco.CustomersServedCount % 3 != 0) return false;
    CustomersManager* m = CustomersManager::Instance();
    return !(m && m->isDayCompleted && m->isDayCompleted());
}

bool CustomerDineIn::Begin(CustomerController& customer) {
    if (!WantsDineIn()) {
        // LeaveCounter also starts the walk out, while LeaveLine below only leaves the queue, so a
        // diner stays in the shop.
        customer.LeaveCounter();
        return false;
    }
    customer.LeaveLine();
    auto* dine = customer.GetComponent<CustomerDineIn>();
    if (!dine) dine = customer.gameObject()->AddComponent<CustomerDineIn>();
    // A meal already under way gives back what it holds before starting over.
    dine->StopAllCoroutines();
    // Set before the two releases, because ReleaseChair names the customer to the table.
    dine->customer_ = &customer;
    dine->ReleaseChair();
    dine->FreeWaitingSpot();
    dine->StartCoroutine(dine->DineIn());
    return true;
}

// Bag and tray are opposites here: showing one hides the other.
void CustomerDineIn::ShowServingTray(bool show) {
    CustomerController* c = Customer();
    if (!c) return;
    if (c->handBag) c->handBag->SetActive(!show);
    if (c->ServingTray) c->ServingTray->SetActive(show);
}

// Each round asks for a seat again. Walks that miss the chair add up over the whole meal, and the
// second one ends it.
engine::Routine CustomerDineIn::DineIn() {
    CustomerController* c = Customer();
    c->SetPhase(CustomerController::Phase::Dining);
    c->movingTowardCounter = false;
    wait_ = engine::Random::Range(2.f, 3.f);
    isWaitingForChair = standingAside = false;
    chairFailures_ = 0;
    stage_ = Stage::WaitingForSeat;
    PizzaShopManager* shop = PizzaShopManager::Instance();
    for (;;) {
        if (c->ServingTray && !c->ServingTray->activeSelf()) {
            ShowServingTray(true);
            if (c->Animator) c->Animator->UpdateLayerWeight(1, 1.f, 0.5f);
        }
        DiningTable* found = nullptr;
        const bool seat = shop && shop->TryGetDinningTable(found);
        table = found;
        if (seat) {
            FreeWaitingSpot();
            // MoveTowardsChair sets this only on arrival. It then plays the rest of the meal,
            // Finish included, so nothing is left to do here when it is true. A table that refuses
            // the customer leaves it false and counts as a failed walk too.
            chairReached_ = false;
            co_await MoveTowardsChair();
            if (chairReached_) co_return;
            if (++chairFailures_ >= kChairWalkFailures) {
                co_await Finish(false);
                co_return;
            }
            stage_ = Stage::WaitingForSeat;
            continue;
        }
        // No seat but a table found means the chairs are taken, so the customer waits.
        if (!found) {
            // Every table is gone: the meal is off.
            co_await Finish(false);
            co_return;
        }
        // With a spot already held, only the seat is asked for again, every wait_ seconds (2 to
        // 3).
        if (isWaitingForChair) {
            co_await engine::WaitForSeconds(wait_);
            continue;
        }
        // Every way out of this call waits first, which keeps the loop from spinning within one
        // frame.
        co_await FindWaitingPlace();
    }
}

// Tries one random free spot, and failing that steps aside to the table DineIn last found. It
// returns after a wait so that DineIn can ask for a seat again.
engine::Routine CustomerDineIn::FindWaitingPlace() {
    CustomerController* c = Customer();
    CustomersManager* m = CustomersManager::Instance();
    if (m) m->AddWondringCustomer(c);
    // Only spots nobody holds are drawn, and a spot no path reaches is not asked again every frame.
    std::vector<engine::GameObject*> free;
    // An active spot object means the spot is held; CustomersManager switches them all off when it
    // creates its pool.
    if (m)
        for (auto& p : m->ChairWaitingPoints)
            if (p && !p->activeSelf()) free.push_back(p.get());
    if (!free.empty()) {
        engine::GameObject* spot =
            free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
        if (ExtensionNavMesh::PathIsReachable(c->agent.get(), spot->transform()->position(),
                                              c->stoppingDistance)) {
            isWaitingForChair = true;
            standingAside = false;
            waitingSpot = spot;
            // Turns the spot to face the table. The height difference is dropped to keep the turn
            // level, and a spot right at the table is left as it is, since a zero vector has no
            // direction.
            if (DiningTable* t = table.get()) {
                engine::Vector3 to = t->transform()->position() - spot->transform()->position();
                to.y = 0.f;
                if (glm::length(to) > 1e-4f)
                    spot->transform()->setRotation(engine::math::LookRotation(glm::normalize(to)));
            }
            // Marks the spot as taken before the walk starts, so another customer's draw skips it.
            // FreeWaitingSpot switches it off again.
            spot->SetActive(true);
            c->SetDestination(spot->transform());
            co_await engine::WaitForSeconds(engine::Random::Range(5.f, 10.f));
            co_await engine::NextFrame();
            co_return;
        }
    }
    // No spot to wait on: step off the counter line to the table, so the next customer gets the
    // counter.
    if (!standingAside && table) {
        // If several children carry this name, the last one is used.
        engine::Transform* aside = nullptr;
        for (engine::Transform* ch : table->transform()->children())
            if (ch->gameObject()->name() == "StandingPoint") aside = ch;
        if (aside &&
            ExtensionNavMesh::PathIsReachable(c->agent.get(), aside->position(), c->stoppingDistance)) {
            standingAside = true;
            c->SetDestination(aside);
        }
    }
    co_await engine::WaitForSeconds(wait_);
}

// Puts the tray back under its saved parent with its saved local pose, or under the customer if
// that parent is gone. The flag makes a repeated call do nothing, so Finish can call it even when
// the customer never sat down.
void CustomerDineIn::ReturnServingTray() {
    CustomerController* c = Customer();
    engine::GameObject* tray = c ? c->ServingTray.get() : nullptr;
    if (!trayDetached_ || !tray) return;
    trayDetached_ = false;
    tray->transform()->SetParent(trayParent_ ? trayParent_->transform() : c->transform(), false);
    tray->transform()->setLocalPosition(trayLocalPos_);
    tray->transform()->setLocalRotation(trayLocalRot_);
    tray->transform()->setLocalScale(trayLocalScale_);
}

// Can be called with no spot held; the two waiting flags are cleared either way.
void CustomerDineIn::FreeWaitingSpot() {
    if (engine::GameObject* spot = waitingSpot.get()) spot->SetActive(false);
    waitingSpot.reset();
    isWaitingForChair = standingAside = false;
}

// Without a selected chair the last table found is still told, with a null chair.
void CustomerDineIn::ReleaseChair() {
    Chair* chair = selectedChair.get();
    if (DiningTable* t = chair ? chair->table() : table.get()) t->ReleaseChair(Customer(), chair);
    selectedChair.reset();
}

// Reserves a chair, then walks to it up to four times, because the table can be moved meanwhile. A
// walk that does not arrive, a vanished chair or table, or a fourth arrival at a moved chair falls
// through to ReleaseChair with chairReached_ still false.
engine::Routine CustomerDineIn::MoveTowardsChair() {
    CustomerController* c = Customer();
    DiningTable* t = table.get();
    Chair* chair = nullptr;
    if (!t || !t->AddCustomer(c, chair)) co_return;
    selectedChair = chair;
    stage_ = Stage::WalkingToChair;
    for (int walks = 0; walks < 4; ++walks) {
        // A table being carried is waited for; it is walked to where it is set down.
        while (selectedChair && table && Carried(table.get())) {
            NavMeshAgentX::StopX(c->agent.get());
            co_await engine::NextFrame();
        }
        // Looked up again after each wait, since chair and table can disappear while the coroutine
        // is suspended.
        engine::Transform* stand = StandingPointOf(selectedChair.get());
        if (!stand || !table) break;
        c->SetDestination(stand);
        CustomerController::WalkResult walk;
        co_await c->WalkToTarget(walk, false);
        stand = StandingPointOf(selectedChair.get());
        if (walk != CustomerController::WalkResult::Arrived || !stand || !table) break;
        // Arriving is not enough if the furniture moved during the walk: a standing point 0.5 away
        // from LastPos is walked to again, one 0.2 away is accepted.
        if (FlatDistance(stand->position(), c->LastPos) > kChairMovedDistance || Carried(table.get()))
            continue;
        // Set before the meal so that DineIn stops its loop once this routine returns.
        chairReached_ = true;
        if (c->Animator) c->Animator->StartEating();
        co_await SitOnChair();
        stage_ = Stage::Eating;
        co_await engine::WaitForSeconds(kEatSeconds);
        co_await StandFromChair();
        co_await Finish(true);
        co_return;
    }
    ReleaseChair();
}

// Free means agent and capsule are switched off, leaving the sit and stand blends to place the
// body without either of them interfering.
void CustomerDineIn::SetBodyFree(bool free) {
    CustomerController* c = Customer();
    if (c->agent) c->agent->setEnabled(!free);
    if (auto* body = c->GetComponent<engine::CapsuleCollider>()) body->setEnabled(!free);
}

// Blends the customer onto the seat and its tray onto the table over kSitSeconds. A chair without
// a sitting point or a served-tray point skips that part of the motion but takes the same time.
engine::Routine CustomerDineIn::SitOnChair() {
    CustomerController* c = Customer();
    Chair* chair = selectedChair.get();
    stage_ = Stage::Sitting;
    c->isEating = true;
    if (c->Animator) {
        c->Animator->UpdateLayerWeight(1, 0.f, 0.1f);
        c->Animator->Sit(true);
    }
    engine::Transform* self = c->transform();
    // StandFromChair brings the customer back to this position and warps the agent there.
    standingPos_ = self->position();
    standingRot_ = self->rotation();
    // The agent is stopped while it is still enabled; the next call switches it off.
    NavMeshAgentX::StopX(c->agent.get());
    SetBodyFree(true);
    engine::GameObject* tray = c->ServingTray.get();
    engine::Vector3 trayPos{0.f};
    engine::Quaternion trayRot{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 trayScale{1.f};
    if (tray) {
        // Parent and local pose are saved before detaching, as ReturnServingTray needs them.
        // Detaching keeps the world pose, so the values read afterwards are the start of the blend
        // in world space.
        trayParent_ = tray->transform()->parent() ? tray->transform()->parent()->gameObject() : nullptr;
        trayLocalPos_ = tray->transform()->localPosition();
        trayLocalRot_ = tray->transform()->localRotation();
        trayLocalScale_ = tray->transform()->localScale();
        tray->transform()->SetParent(nullptr, true);
        trayDetached_ = true;
        trayPos = tray->transform()->position();
        trayRot = tray->transform()->rotation();
        trayScale = tray->transform()->localScale();
    }
    engine::Transform* seat = chair && chair->SittingPoint ? chair->SittingPoint->transform() : nullptr;
    engine::Transform* served = chair && chair->ServedTray ? chair->ServedTray->transform() : nullptr;
    float progress = 0.f;
    while (progress < 1.f) {
        // Clamped so that the last step lands exactly on the seat. With 0.1 s frames progress goes
        // 0.2, 0.4, 0.6, 0.8, 1.
        progress = std::min(1.f, progress + engine::Time::deltaTime() / kSitSeconds);
        if (seat) {
            self->setPosition(glm::mix(standingPos_, seat->position(), progress));
            self->setRotation(engine::math::Slerp(standingRot_, seat->rotation(), progress));
        }
        if (tray && served) {
            tray->transform()->setPosition(glm::mix(trayPos, served->position(), progress));
            tray->transform()->setRotation(engine::math::Slerp(trayRot, served->rotation(), progress));
            // The tray grows to 1.3 times its size by the time it lies on the table.
            tray->transform()->setLocalScale(trayScale * (1.f + 0.3f * progress));
        }
        co_await engine::NextFrame();
    }
}

// Hides the customer's own tray, shows the chair's served tray in its place and moves the body
// back to where it stood before sitting.
engine::Routine CustomerDineIn::StandFromChair() {
    CustomerController* c = Customer();
    Chair* chair = selectedChair.get();
    stage_ = Stage::StandingUp;
    ShowServingTray(false);
    if (chair && chair->ServedTray) {
        engine::GameObject* left = chair->ServedTray->gameObject();
        left->SetActive(true);
        // The customer's garbageTray curve shapes the growth, and the link ties the tween to the
        // tray object.
        engine::Tween::Scale(left->transform(), 1.5f, kTrayShowSeconds)
            .SetEase([curve = c->garbageTray](float t) { return curve.Evaluate(t); })
            .SetLink(left);
    }
    if (c->Animator) {
        c->Animator->StopEating();
        c->Animator->Sit(false);
    }
    c->standingFormChair = true;
    engine::Transform* self = c->transform();
    float progress = 0.f;
    while (progress < 1.f) {
        progress = std::min(1.f, progress + engine::Time::deltaTime() / kSitSeconds);
        // Blends from the current position, not from a fixed start, so the move is quick at first.
        // With 0.1 s frames the distance left is 0.8, 0.48, 0.192, 0.0384 and then 0 of the whole.
        self->setPosition(glm::mix(self->position(), standingPos_, progress));
        co_await engine::NextFrame();
    }
    // The agent is switched on first and then warped, so that the walk out starts from the
    // standing position.
    SetBodyFree(false);
    if (c->agent) c->agent->Warp(standingPos_);
    co_await engine::WaitForSeconds(0.2f);
}

// Closes the meal, eaten or not. An eaten meal reports its chair through RemovePeekCustomer, a
// cancelled one hands it back through ReleaseChair.
engine::Routine CustomerDineIn::Finish(bool ate) {
    CustomerController* c = Customer();
    c->isEating = false;
    ReturnServingTray();
    ShowServingTray(false);
    if (c->handBag) c->handBag->SetActive(true);
    if (ate) {
        if (DiningTable* t = selectedChair ? selectedChair->table() : nullptr)
            t->RemovePeekCustomer(selectedChair.get());
        selectedChair.reset();
    } else {
        ReleaseChair();
    }
    FreeWaitingSpot();
    if (CustomersManager* m = CustomersManager::Instance()) m->RemoveWondringCustomer(c);
    // Cleared before the walk out, so that a customer disabled later does not release things it no
    // longer holds.
    stage_ = Stage::None;
    // Started on the controller, so the walk does not belong to this component's coroutines.
    c->StartCoroutine(c->MoveTowardsExit());
    co_return;
}

// Covers a customer that goes away in mid-meal. With stage_ at None there is nothing to give back,
// either because no meal began or because Finish already ran.
void CustomerDineIn::OnDisable() {
    CustomerController* c = Customer();
    if (stage_ == Stage::None || !c) return;
    stage_ = Stage::None;
    ReleaseChair();
    FreeWaitingSpot();
    ReturnServingTray();
    if (c->ServingTray) c->ServingTray->SetActive(false);
    c->isEating = false;
}
