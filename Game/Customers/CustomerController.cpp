/*
 * Runs a customer's whole visit as a chain of coroutines: strolling between street waypoints,
 * collecting items from shelves, standing in the counter line and walking to the exit. Each stage
 * starts the next one, except that CheckForMarket breaks the stroll from outside and
 * CustomerCheckout holds the customer at the counter until it calls LeaveCounter. The stages steer
 * through SetDestination, which records targetPt and LastPos, and all but the stroll wait in
 * WalkToTarget for an arrival or a failure. Update runs beside them, turning the body and settling
 * it onto the point. The object is deactivated at the end and reused, so OnEnable resets the visit
 * and OnDisable takes the customer out of every list.
 */
#include "Game/Customers/CustomerController.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Debug.h"
#include "Game/Customers/AICollideAvoidance.h"
#include "Game/Customers/AIDefaultWalkTriggerHandler.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerAnimator.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/Customers/CustomerDoorTrigger.h"
#include "Game/Customers/CustomerOutfit.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/Customers/ExtensionNavMesh.h"
#include "Game/Customers/NavMeshAgentX.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Storage/SideOrderObject.h"
#include "Game/Storage/Storage_Shelfs.h"
#include <algorithm>

PIZZERIA_COMPONENT(CustomerController);

namespace {

// Ignores height, so a customer and a marker at different levels still count as close: (0, 0, 0)
// and (3, 5, 4) are 5 apart.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

bool Tutorial() {
    return EconomyData::Instance().isTutorial;
}

// Parents are added before their children, so the first entry is the transform passed in; Init
// relies on that order.
void CollectDescendants(engine::Transform* t, std::vector<engine::Ref<engine::GameObject>>& out) {
    out.emplace_back(t->gameObject());
    for (engine::Transform* ch : t->children())
        CollectDescendants(ch, out);
}

// A missing shelf, or one without MovableFurniture, counts as not carried.
bool Carried(const Storage_Shelfs* shelf) {
    const auto* f = shelf ? shelf->GetComponent<MovableFurniture>() : nullptr;
    return f && f->carried();
}

} // namespace

// Keeps the normal speed, which MoveTowardsCounter restores once a tutorial customer reaches the
// head of the line.
void CustomerController::Start() {
    defalutSpeed = moveSpeed;
}

// One-time setup, guarded by hasInit and run from the first OnEnable, since the street routine
// needs the agent and the waypoints at once.
void CustomerController::Init() {
    hasInit = true;
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent) {
        agent->speed = moveSpeed;
        agent->updateRotation = false; // turned in Update, by rotSpeed
        // The staff side of the counter is not for customers.
        if (const int counter = engine::NavMesh::GetAreaFromName("Counter"); counter >= 0)
            agent->areaMask = engine::NavMesh::kAllAreas & ~(1 << counter);
    }
    if (Animator) Animator->SetController(this);
    // Skipped when the bag already hangs on the hand. Position and rotation are set relative to
    // the hand, so the bag follows it.
    if (handBag && bagHand && handBag->transform()->parent() != bagHand->transform()) {
        handBag->transform()->SetParent(bagHand->transform(), false);
        handBag->transform()->setLocalPosition(bagOffset);
        handBag->transform()->setLocalRotation({1.f, 0.f, 0.f, 0.f});
    }
    // Waypoints that are already filled in are kept; the manager's path is the fallback.
    if (Waypoints.empty()) {
        if (CustomersManager* m = CustomersManager::Instance()) {
            if (engine::GameObject* path = m->GetWaypointParent()) {
                CollectDescendants(path->transform(), Waypoints);
                // Drops the path's parent object, which only groups the points. CollectDescendants
                // adds at least that entry, so there is one to erase.
                Waypoints.erase(Waypoints.begin());
            }
        }
    }
    currentWP = 0;
    engine::Physics::SyncTransforms();
}

// Starts a fresh visit on each activation. Init has to come before KeepWalkingOnRoad, which ends
// at once when Waypoints is empty.
void CustomerController::OnEnable() {
    selectedPizzas.clear();
    multipleShelfs.clear();
    // The upper bound is exclusive, as the random index picks below also rely on, so a customer
    // wants 2 to 6 items in total, side orders included.
    PizzaCount = Tutorial() ? 1 : engine::Random::Range(2, 7);
    // HasLimitReached counts side orders in z and everything else in x.
    PickedItems = engine::Vector3(0.f);
    if (!hasInit) Init();
    for (auto* g : {handBag.get(), CashInHand.get(), CardInHand.get(), ServingTray.get()})
        if (g) g->SetActive(false);
    movingTowardCounter = bagEquipped = isEating = false;
    triggerPoint = TriggerPoint::None;
    SetPhase(Phase::Street);
    StartCoroutine(KeepWalkingOnRoad());
}

// Runs however the object came to be switched off, so no list or line keeps a sleeping customer.
// Clearing goingHome matters for the next visit, because CheckForMarket turns away anyone who has
// it set.
void CustomerController::OnDisable() {
    goingHome = false;
    if (CustomersManager* m = CustomersManager::Instance()) {
        m->RemoveCustomer(this);
        m->RemoveWondringCustomer(this);
        m->FreeChairWaitingPoint(this);
    }
    if (CounterQueue* q = queue_.get()) q->RemoveCustomer(this);
    queue_.reset();
    if (Animator) Animator->StopIdleAnimations();
    phase_ = Phase::Asleep;
}

// Entering a phase counts as progress in itself, so a new stage starts with a fresh time stamp.
void CustomerController::SetPhase(Phase p) {
    phase_ = p;
    MarkProgress();
}

void CustomerController::MarkProgress() {
    lastProgress_ = engine::Time::timeAsDouble();
}

// Stores a snapshot of the point's position; later movement of the point is noticed only by a walk
// that follows its target. targetChanged_ tells a running WalkToTarget to restart its distance and
// idle measurements. A null point leaves the old destination in force.
void CustomerController::SetDestination(engine::Transform* point) {
    if (!point) return;
    targetPt = point->gameObject();
    LastPos = point->position();
    targetChanged_ = true;
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(LastPos);
}

// Also false once the target object is gone, even if the customer stands right at LastPos.
bool CustomerController::reachedDestination() const {
    // Measured to where the target was sent, so furniture carried off is not chased.
    return targetPt && FlatDistance(transform()->position(), LastPos) < stoppingDistance;
}

// Scales the animation with the walk: 1.6 plays at normal rate, and the tutorial's 2 gives 1.25.
void CustomerController::SetPlayerSpeed(float value) {
    moveSpeed = value;
    if (agent) agent->speed = value;
    if (Animator) Animator->SetSpeed(value / 1.6f);
}

// While a path is being followed the body turns towards the next corner. Once standing, it spends
// about half a second taking the target's facing and sliding onto the exact point.
void CustomerController::Update() {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    const float dt = engine::Time::deltaTime();
    const bool moving = a->hasPath() && !a->isStopped();
    if (Animator) {
        Animator->AnimateMovement(a->hasPath() ? 1.f : 0.f);
        const engine::Vector3 v = a->velocity();
        Animator->MatchStride(glm::length(engine::Vector2(v.x, v.z)));
    }
    if (moving) {
        a->speed = moveSpeed;
        TurnTowards(a->steeringTarget(), dt);
        // Rearms the settling step, so the next stop begins from the rotation held at that moment.
        rotationTimer = 0.f;
        return;
    }
    // With any of these set the customer keeps its present pose: no turn and no slide onto the
    // point.
    if (standingFormChair || triggerPoint != TriggerPoint::None || collideWithSomeOne) return;
    // The start rotation is taken once per stop, because Slerp below needs a fixed beginning while
    // the timer runs from 0 to 1.
    if (rotationTimer <= 0.f) currentRot = transform()->rotation();
    if (rotationTimer < 1.f && targetPt && !isEating) {
        // Advances by 2 per second, so settling lasts half a second; after that the pose is left
        // alone until the next walk.
        rotationTimer += 2.f * dt;
        engine::Transform* target = targetPt->transform();
        engine::Vector3 fwd = target->forward();
        fwd.y = 0.f;
        // A target facing straight up or down has no flat direction, and normalizing a zero vector
        // would give an invalid rotation.
        if (glm::length(fwd) > 1e-4f)
            transform()->setRotation(engine::math::Slerp(currentRot,
                                                         engine::math::LookRotation(glm::normalize(fwd)),
                                                         std::clamp(rotationTimer, 0.f, 1.f)));
        // Only the last step onto the point; a target it never got near is not slid to.
        const engine::Vector3 p = transform()->position();
        if (FlatDistance(p, LastPos) <= stoppingDistance) {
            // The slide starts from the current position each frame, so it closes a growing share
            // of what is left: at t = 0.5 a gap of 0.2 becomes 0.1, and at t = 1 it is zero.
            // Height is left as it is.
            const float t = std::clamp(rotationTimer, 0.f, 1.f);
            transform()->setPosition({p.x + (LastPos.x - p.x) * t, p.y, p.z + (LastPos.z - p.z) * t});
        }
    }
}

// Covers a share of the remaining angle each call, for example 10% with rotSpeed 5 and a 0.02 s
// frame. The clamp stops a long frame from overshooting. A point at the customer's own spot gives
// no direction and is ignored.
void CustomerController::TurnTowards(const engine::Vector3& point, float dt) {
    engine::Vector3 dir = point - transform()->position();
    dir.y = 0.f;
    if (glm::length(dir) < 1e-3f) return;
    const engine::Quaternion want = engine::math::LookRotation(glm::normalize(dir));
    transform()->setRotation(
        engine::math::Slerp(transform()->rotation(), want, std::clamp(rotSpeed * dt, 0.f, 1.f)));
}

void CustomerController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* g = other->gameObject();
    // bagEquipped makes the bag and the entry sound happen once per activation, however often the
    // door trigger is crossed.
    if (g->GetComponent<CustomerDoorTrigger>() && !bagEquipped) {
        if (handBag) handBag->SetActive(true);
        bagEquipped = true;
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySFXOneShot(ClipType::CustomerShopEnter);
    }
    // The value stays until the next OnEnable or MoveTowardsMarket clears it, and unless it is
    // None, Update does not settle the customer.
    if (auto* h = g->GetComponent<AIDefaultWalkTriggerHandler>()) triggerPoint = h->triggerPoint;
}

// Steps one point back or forward with even odds and wraps at both ends: with 5 points, a step
// back from 0 leads to 4.
void CustomerController::GetNextWaypoint() {
    const int n = static_cast<int>(Waypoints.size());
    if (n == 0) return;
    currentWP += engine::Random::Range(0.f, 1.f) <= 0.5f ? -1 : 1;
    if (currentWP >= n) currentWP = 0;
    if (currentWP < 0) currentWP = n - 1;
}

// Strolls without an end of its own once there are waypoints; CheckForMarket has to stop it before
// the shopping routine takes over the destination.
engine::Routine CustomerController::KeepWalkingOnRoad() {
    if (Waypoints.empty()) co_return;
    // currentWP survives from one activation to the next, so it is brought into range before being
    // used as an index.
    currentWP = std::clamp(currentWP, 0, static_cast<int>(Waypoints.size()) - 1);
    if (engine::GameObject* wp = Waypoints[static_cast<size_t>(currentWP)].get())
        SetDestination(wp->transform());
    float best = FlatDistance(transform()->position(), LastPos);
    float idle = 0.f;
    for (;;) {
        co_await engine::NextFrame();
        const float d = FlatDistance(transform()->position(), LastPos);
        // Progress means beating the best distance so far by more than 0.1, so jitter on the spot
        // does not count: from a best of 5.0, 4.95 leaves idle running and 4.85 resets it.
        if (d < best - 0.1f) {
            best = d;
            idle = 0.f;
            MarkProgress();
        } else {
            idle += engine::Time::deltaTime();
        }
        // A waypoint it cannot get to is passed over like a reached one.
        const bool blocked = idle > kNoProgressTimeout || (agent && agent->isStuck());
        if (!reachedDestination() && !blocked) continue;
        NavMeshAgentX::StopX(agent.get());
        GetNextWaypoint();
        if (engine::GameObject* wp = Waypoints[static_cast<size_t>(currentWP)].get())
            SetDestination(wp->transform());
        best = FlatDistance(transform()->position(), LastPos);
        idle = 0.f;
        MarkProgress();
    }
}

// A shelf is worth visiting while it has a standing point, is not being carried and holds
// something. It is asked again at the shelf, since others may have emptied or lifted it meanwhile.
bool CustomerController::ShelfUsable(Storage_Shelfs* shelf) const {
    return shelf && shelf->StandingPt && !Carried(shelf) && shelf->HasAnyObject();
}

// Turns a stroller into a shopper and returns true, or returns false and leaves the stroll
// running. Every refusal comes before the warp and StopAllCoroutines, so a refused customer is
// neither moved nor halted.
bool CustomerController::CheckForMarket() {
    // Only someone walking the street is asked in: not a customer at the till or at a table, whom the
    // shop no longer counts among its visitors.
    if (goingHome || phase_ != Phase::Street) return false;
    if (TutorialManager::Pending(&TutorialManager::openPizzaShop)) return false;
    if (!EconomyData::Instance().isShopOpen) return false;
    CustomersManager* manager = CustomersManager::Instance();
    if (!manager || (manager->isDayCompleted && manager->isDayCompleted())) return false;
    PizzaShopManager* shop = PizzaShopManager::Instance();
    std::vector<Storage_Shelfs*> shelves;
    if (!shop || !shop->TryGetPizzaRacks(shelves)) return false;
    // Only furniture standing where it can be walked to.
    multipleShelfs.clear();
    for (Storage_Shelfs* s : shelves)
        if (ShelfUsable(s) && agent &&
            ExtensionNavMesh::PathIsReachable(agent.get(), s->StandingPt->transform()->position(),
                                              stoppingDistance))
            multipleShelfs.emplace_back(s);
    if (multipleShelfs.empty()) return false;
    // A tutorial customer starts from a fixed place and facing instead of wherever the stroll had
    // taken it.
    if (Tutorial() && manager->tutorialPt) {
        engine::Transform* t = manager->tutorialPt->transform();
        if (agent) agent->Warp(t->position());
        transform()->setRotation(t->rotation());
        engine::Physics::SyncTransforms();
    }
    // Must come before the new routine is started, or it would stop that one too; without it the
    // stroll would keep overwriting the destination.
    StopAllCoroutines();
    currentShelf = multipleShelfs[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(multipleShelfs.size())))];
    targetPt = currentShelf->StandingPt;
    StartCoroutine(MoveTowardsMarket());
    return true;
}

// Off for the length of the shop visit and on again when the customer leaves, ready for its next
// stroll.
void CustomerController::SwitchAvoidance(bool on) {
    AICollideAvoidance* av = aICollideAvoidance.get();
    if (!av) return;
    av->gameObject()->SetActive(on);
    if (av->collider) av->collider->setEnabled(on);
}

// Suspends until the customer arrives or the walk fails. The outcome is written through `result`,
// so the caller must co_await this routine and keep the variable alive until it ends. With
// followTarget set, the walk is redirected when the target object moves.
engine::Routine CustomerController::WalkToTarget(WalkResult& result, bool followTarget) {
    // Set first because leaving the loop normally means arrival; each failure overwrites it before
    // returning.
    result = WalkResult::Arrived;
    if (Animator) Animator->StopIdleAnimations();
    engine::NavMeshAgent* a = agent.get();
    if (!targetPt || !a) {
        result = WalkResult::Unreachable;
        co_return;
    }
    // A failed check may be due to the customer itself standing off the mesh, so it is put back on
    // and the path is tested a second time before giving up.
    if (!ExtensionNavMesh::PathIsReachable(a, LastPos, stoppingDistance) &&
        (!StepOntoMesh() || !ExtensionNavMesh::PathIsReachable(a, LastPos, stoppingDistance))) {
        result = WalkResult::Unreachable;
        co_return;
    }
    a->SetDestination(LastPos);
    targetChanged_ = false;
    float best = FlatDistance(transform()->position(), LastPos);
    float idle = 0.f;
    bool replanned = false;
    while (!reachedDestination()) {
        co_await engine::NextFrame();
        if (!targetPt) {
            result = WalkResult::Unreachable;
            co_return;
        }
        engine::Transform* target = targetPt->transform();
        // While the shelf is being carried the old spot stays the goal; the first check after it
        // is put down sends the walk to the new place.
        if (followTarget && target->position() != LastPos && !Carried(currentShelf.get()))
            SetDestination(target);
        // The earlier best distance belongs to another point, and keeping it could make a longer
        // new route look like a standstill.
        if (targetChanged_) {
            targetChanged_ = false;
            best = FlatDistance(transform()->position(), LastPos);
            idle = 0.f;
            MarkProgress();
            continue;
        }
        const float d = FlatDistance(transform()->position(), LastPos);
        if (d < best - 0.1f) {
            best = d;
            idle = 0.f;
            MarkProgress();
            continue;
        }
        // Waiting for a turn at a spot someone else stands on is not being stuck.
        if (SpotTaken()) {
            idle = 0.f;
            continue;
        }
        idle += engine::Time::deltaTime();
        if (idle <= kNoProgressTimeout && !a->isStuck()) continue;
        // The first standstill gets a new path if the point can still be reached. A second one in
        // the same walk ends it as NoProgress, while a point that has become unreachable ends it
        // as Unreachable.
        if (replanned || !ExtensionNavMesh::PathIsReachable(a, LastPos, stoppingDistance)) {
            result = replanned ? WalkResult::NoProgress : WalkResult::Unreachable;
            NavMeshAgentX::StopX(a);
            co_return;
        }
        replanned = true;
        idle = 0.f;
        a->SetDestination(LastPos);
    }
    NavMeshAgentX::StopX(a);
}

// Returns true only if the customer was really moved, so the caller knows a second path check is
// worthwhile.
bool CustomerController::StepOntoMesh() {
    // Furniture set down (or carved in) around a standing customer leaves it off the walkable mesh.
    engine::NavMeshAgent* a = agent.get();
    engine::NavMeshHit hit;
    if (!a ||
        !engine::NavMesh::SamplePosition(transform()->position(), kStepOntoMeshDistance, hit, a->areaMask))
        return false;
    // Already as good as on the mesh: a warp would change nothing, and the path failed for another
    // reason.
    if (FlatDistance(hit.position, transform()->position()) < 0.05f) return false;
    return a->Warp(hit.position);
}

// True when the customer is near its destination and another active customer stands on it. Farther
// away it is false, so a blockage on the route still counts as being stuck.
bool CustomerController::SpotTaken() const {
    if (FlatDistance(transform()->position(), LastPos) > kTurnWaitDistance) return false;
    CustomersManager* m = CustomersManager::Instance();
    if (!m) return false;
    for (const auto& c : m->AllCustomers) {
        if (!c || c.get() == this || !c->gameObject()->activeInHierarchy()) continue;
        if (FlatDistance(c->transform()->position(), LastPos) < kSpotRadius) return true;
    }
    return false;
}

// Removes the shelf just visited, along with any destroyed ones, before choosing at random. Each
// shelf is therefore tried at most once per visit, which also brings the loop in MoveTowardsMarket
// to an end.
Storage_Shelfs* CustomerController::PickShelf() {
    std::erase_if(multipleShelfs, [&](const auto& s) { return !s || s == currentShelf.get(); });
    if (multipleShelfs.empty()) return nullptr;
    return multipleShelfs[static_cast<size_t>(
                              engine::Random::Range(0, static_cast<int>(multipleShelfs.size())))]
        .get();
}

// Besides answering, it counts the item when there is room, so it should be called once per item
// about to be taken. The limit is drawn anew on each call, which turns it into a falling chance
// for every further item.
bool CustomerController::HasLimitReached(engine::GameObject* item) {
    const float u = engine::Random::Range(0.f, 1.f);
    const bool tutorial = Tutorial();
    if (item && item->GetComponent<SideOrderObject>()) {
        // Outside the tutorial the first two side orders are accepted every time, a third in 60%
        // of draws (limit 3 or 4) and a fourth in 30% (limit 4).
        const int limit = tutorial ? 2 : (u < 0.4f ? 2 : (u < 0.7f ? 3 : 4));
        if (PickedItems.z >= static_cast<float>(limit)) return true;
        PickedItems.z += 1.f;
        return false;
    }
    // Outside the tutorial the first is accepted every time, a second in 40% of draws (u of 0.6 or
    // more) and a third in 15%.
    const int limit = tutorial ? 2 : (u < 0.6f ? 1 : (u < 0.85f ? 2 : 3));
    if (PickedItems.x >= static_cast<float>(limit)) return true;
    PickedItems.x += 1.f;
    return false;
}

// Moves the last item of the rack to the customer and removes it from the saved stock in the same
// call, with no frame in between, so that the rack and the save do not drift apart.
bool CustomerController::TakeItem(Storage_Shelfs& shelf, StorageRacks& rack) {
    // Entries whose object has been destroyed are trimmed from the back, so that the item taken is
    // a live one.
    while (!rack.Objects.empty() && !rack.Objects.back())
        rack.Objects.pop_back();
    if (rack.Objects.empty()) return false;
    engine::GameObject* item = rack.Objects.back().get();
    rack.Objects.pop_back();
    --PizzaCount;
    selectedPizzas.emplace_back(item);
    targetPizza = item;
    const int index = shelf.FurnitureIndex;
    const int portion = static_cast<int>(rack.RackPos);
    bool nowEmpty = false;
    const auto* side = item->GetComponent<SideOrderObject>();
    if (side && side->shelfTypes == ShelfTypes::Fridge) {
        auto& fridges = RefrigeratorsData::Instance().Refrigerators;
        // An index outside the saved list leaves the save untouched, and nowEmpty stays false, so
        // the price plate remains.
        if (index >= 0 && index < static_cast<int>(fridges.size())) {
            nowEmpty = fridges[static_cast<size_t>(index)].RemoveLastItem(portion);
            RefrigeratorsData::Save();
        }
    } else {
        auto& racks = HeatedRacksData::Instance().HeatedRacks;
        if (index >= 0 && index < static_cast<int>(racks.size())) {
            nowEmpty = racks[static_cast<size_t>(index)].RemoveLastPizza(portion);
            HeatedRacksData::Save();
        }
    }
    if (nowEmpty && rack.itemPlacement) rack.itemPlacement->DisablePricePlate();
    return true;
}

// Flies the item taken last into the hand. It works on targetPizza, so TakeItem has to run first.
engine::Routine CustomerController::GrabItemsRoutine() {
    co_await engine::WaitForSeconds(0.4);
    engine::GameObject* item = targetPizza.get();
    if (!item) co_return;
    const engine::Vector3 from = item->transform()->position();
    float progress = 0.f;
    while (progress < 1.f) {
        // The flight lasts 0.2 s: a 0.05 s frame adds 0.25, which makes four steps.
        progress += engine::Time::deltaTime() / 0.2f;
        // Checked each frame because the item may be destroyed while the routine is suspended.
        if (!targetPizza) co_return;
        const float t =
            std::clamp(grabAnimCurve.empty() ? progress : grabAnimCurve.Evaluate(progress), 0.f, 1.f);
        // Read again each frame, since the hand moves with the animation.
        const engine::Vector3 to = rightHand ? rightHand->transform()->position() : transform()->position();
        targetPizza->transform()->setPosition(from + (to - from) * t);
        if (progress < 1.f) co_await engine::NextFrame();
    }
    // The item is hidden but stays in selectedPizzas, which decides whether the customer goes to
    // the counter or straight home.
    targetPizza->SetActive(false);
    co_await engine::WaitForSeconds(0.6);
}

// Goes from shelf to shelf until enough items are held or no shelf is left, then heads for the
// counter, or for the exit with empty hands.
engine::Routine CustomerController::MoveTowardsMarket() {
    SetPhase(Phase::Shopping);
    SwitchAvoidance(false);
    triggerPoint = TriggerPoint::None;
    collideWithSomeOne = false;
    if (Tutorial()) SetPlayerSpeed(2.f);
    for (;;) {
        Storage_Shelfs* shelf = currentShelf.get();
        // Starts as a failure, so a shelf that has vanished is skipped in favour of the next one.
        WalkResult walk = WalkResult::Unreachable;
        if (shelf && shelf->StandingPt) {
            SetDestination(shelf->StandingPt->transform());
            co_await WalkToTarget(walk, true);
        }
        // Being stuck ends the whole visit, whereas an unreachable shelf merely leads on to
        // another.
        if (walk == WalkResult::NoProgress) {
            GiveUp();
            co_return;
        }
        // At the shelf: take items while it has some and the limits allow.
        while (walk == WalkResult::Arrived && PizzaCount > 0) {
            // Fetched again for every item, because the shelf can be removed during the waits
            // below.
            shelf = currentShelf.get();
            StorageRacks* rack = nullptr;
            if (!ShelfUsable(shelf) || !shelf->TryGetPizzaPortion(rack) || !rack || rack->Objects.empty())
                break;
            // Reaching a limit ends the picking at this shelf only; the next shelf may hold the
            // other kind of item, or the next draw may allow more.
            if (HasLimitReached(rack->Objects.back().get()) || !TakeItem(*shelf, *rack)) break;
            MarkProgress();
            // Copied before the wait, so the animation does not depend on the rack pointer still
            // being valid afterwards.
            const StoragePosition at = rack->RackPos;
            co_await engine::WaitForSeconds(0.25);
            if (Animator) Animator->PlayGrabAnim(at);
            co_await GrabItemsRoutine();
            if (PizzaCount > 0) co_await engine::NextFrame();
        }
        if (PizzaCount <= 0) {
            co_await engine::WaitForSeconds(0.5);
            break;
        }
        Storage_Shelfs* next = PickShelf();
        if (!next) {
            co_await engine::WaitForSeconds(0.5);
            break;
        }
        currentShelf = next;
        if (Animator) Animator->ExitState();
    }
    // Even a single item is enough to queue; a customer with none leaves without joining the line.
    if (selectedPizzas.empty()) {
        goingHome = true;
        if (CustomersManager* m = CustomersManager::Instance()) m->RemoveCustomer(this);
        StartCoroutine(MoveTowardsExit());
        co_return;
    }
    if (Animator) Animator->ExitState();
    StartCoroutine(MoveTowardsCounter());
}

CounterQueue* CustomerController::Queue() const {
    PizzaShopManager* shop = PizzaShopManager::Instance();
    return shop && shop->CounterQueue ? shop->CounterQueue->GetComponent<CounterQueue>() : nullptr;
}

// Joins the line, walks to each place given to it and hands over to the checkout once it is at the
// head.
engine::Routine CustomerController::MoveTowardsCounter() {
    SetPhase(Phase::Queueing);
    movingTowardCounter = true;
    CounterQueue* q = Queue();
    if (!q) {
        GiveUp();
        co_return;
    }
    queue_ = q;
    engine::Transform* place = nullptr;
    if (q->AddCustomer(this, place)) {
        SetDestination(place);
    } else {
        // Waits where it is until the line moves up.
        NavMeshAgentX::StopX(agent.get());
        // Without a target Update neither turns nor slides the customer. A new one must be set by
        // the time PlaceOf reports a place, or WalkToTarget returns Unreachable and the customer
        // gives up.
        targetPt.reset();
        LastPos = transform()->position();
    }
    // Starts one past the last index, so joining counts as progress: with four in line and this
    // customer last, 3 is less than 4.
    int lineIndex = static_cast<int>(q->CustomersQueue.size());
    for (;;) {
        // Tested on every pass before `q` is used, because the queue may disappear while the
        // routine is suspended; `q` is a plain pointer and would not show it.
        if (!queue_) {
            GiveUp();
            co_return;
        }
        const auto& line = q->CustomersQueue;
        const int now = static_cast<int>(std::find(line.begin(), line.end(), this) - line.begin());
        if (now < lineIndex) {
            lineIndex = now;
            MarkProgress();
        }
        if (q->PlaceOf(this) >= 0 && !reachedDestination()) {
            WalkResult walk;
            co_await WalkToTarget(walk, false);
            if (walk != WalkResult::Arrived) {
                GiveUp();
                co_return;
            }
            continue;
        }
        if (q->PlaceOf(this) >= 0 && q->WaitForNext(this)) break;
        if (Animator) Animator->PlayIdleAnimations();
        co_await engine::NextFrame();
    }
    if (Tutorial()) SetPlayerSpeed(defalutSpeed);
    SetPhase(Phase::AtCounter);
    if (Animator) Animator->PlayIdleAnimations();
    // The checkout takes over from here and calls LeaveCounter when it is done.
    CustomerCheckout::Of(*this)->Begin();
}

// The order matters: LeaveLine stops all coroutines, so the walk to the exit has to be started
// after it.
void CustomerController::LeaveCounter() {
    LeaveLine();
    StartCoroutine(MoveTowardsExit());
}

void CustomerController::LeaveLine() {
    if (CounterQueue* q = queue_.get()) {
        // The head of the line goes through the queue's own removal for the head; anyone else is
        // taken out from wherever they stand.
        if (q->WaitForNext(this))
            q->RemovePeekCustomer();
        else
            q->RemoveCustomer(this);
    }
    queue_.reset();
    goingHome = true;
    if (CustomersManager* m = CustomersManager::Instance()) m->RemoveCustomer(this);
    if (Animator) Animator->StopIdleAnimations();
    StopAllCoroutines();
}

// Ends the visit early from any stage and logs where the customer stood and where it was heading.
// It does not stop the calling coroutine, so the caller must co_return straight away or two
// routines would steer the customer.
void CustomerController::GiveUp() {
    const engine::Vector3 at = transform()->position();
    std::string line = "Customer gave up walking at (";
    line +=
        std::to_string(at.x) + ", " + std::to_string(at.z) + ") towards (" + std::to_string(LastPos.x) + ", ";
    line += std::to_string(LastPos.z) + "), phase " + std::to_string(static_cast<int>(phase_));
    engine::Debug::LogWarning(line, this);
    if (CustomersManager* m = CustomersManager::Instance()) ++m->gaveUpCount;
    if (CounterQueue* q = queue_.get()) q->RemoveCustomer(this);
    queue_.reset();
    goingHome = true;
    if (CustomersManager* m = CustomersManager::Instance()) m->RemoveCustomer(this);
    StartCoroutine(MoveTowardsExit());
}

// Has to run before the object is switched off, since OnEnable merely clears the list without
// destroying anything. An item meant to outlive the visit must be out of selectedPizzas by then.
void CustomerController::DropCarriedItems() {
    // Items still held at the end of a visit were never handed over: they leave with the customer.
    engine::Scene* scene = gameObject()->scene();
    for (auto& item : selectedPizzas)
        if (item && scene) scene->Destroy(item.get());
    selectedPizzas.clear();
    targetPizza.reset();
}

// The way out for a customer that could not walk to the exit: it is put back at the spawn point
// and switched off there.
void CustomerController::ReturnToPool() {
    DropCarriedItems();
    CustomersManager* m = CustomersManager::Instance();
    if (m) {
        ++m->returnedToPoolCount;
        m->RemoveCustomer(this);
    }
    if (CounterQueue* q = queue_.get()) q->RemoveCustomer(this);
    queue_.reset();
    SwitchAvoidance(true);
    NavMeshAgentX::StopX(agent.get());
    if (engine::GameObject* spawn = m ? m->GetSpawnPoint() : nullptr) {
        // If the agent is missing or refuses the warp, the transform is set directly, so the
        // customer does not stay where it got stuck.
        if (!agent || !agent->Warp(spawn->transform()->position()))
            transform()->setPosition(spawn->transform()->position());
    }
    gameObject()->SetActive(false);
}

// Tries twice, asking for an exit point each time. Arrival switches the customer off at the exit;
// failure, or having no exit at all, goes through ReturnToPool.
engine::Routine CustomerController::MoveTowardsExit() {
    SetPhase(Phase::Leaving);
    movingTowardCounter = false;
    if (Animator) Animator->ExitState();
    CustomersManager* m = CustomersManager::Instance();
    WalkResult walk = WalkResult::Unreachable;
    for (int attempt = 0; attempt < 2 && walk != WalkResult::Arrived; ++attempt) {
        engine::GameObject* exit = m ? m->GetExitPoint() : nullptr;
        if (!exit) break;
        SetDestination(exit->transform());
        co_await WalkToTarget(walk, false);
    }
    if (walk != WalkResult::Arrived) {
        ReturnToPool();
        co_return;
    }
    SwitchAvoidance(true);
    standingFormChair = false;
    NavMeshAgentX::StopX(agent.get());
    DropCarriedItems();
    gameObject()->SetActive(false);
}

// Waits in real time, so a changed game speed does not shift the sound. A customer without an
// outfit gets the male clip. StopAllCoroutines during the delay, as in LeaveLine, drops the sound.
engine::Routine CustomerController::ReactionLater(int maleClip, int femaleClip, double delay) {
    if (delay > 0.0) co_await engine::WaitForSecondsRealtime(delay);
    const bool male = !customerOutfit_Script || customerOutfit_Script->isMale;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFXOneShot(static_cast<ClipType>(male ? maleClip : femaleClip));
}

void CustomerController::PlayGoodReactionSound() {
    StartCoroutine(ReactionLater(static_cast<int>(ClipType::MaleGoodReaction),
                                 static_cast<int>(ClipType::FemaleGoodReaction), 0.8));
}

void CustomerController::PlayNormalReactionSound() {
    StartCoroutine(ReactionLater(static_cast<int>(ClipType::MaleNormalReaction),
                                 static_cast<int>(ClipType::FemaleNormalReaction), 0.8));
}

// Unlike the other two reactions, this one has no delay.
void CustomerController::PlayBadReactionSound() {
    StartCoroutine(ReactionLater(static_cast<int>(ClipType::MaleBadReaction),
                                 static_cast<int>(ClipType::FemaleBadReaction), 0.0));
}

void CustomerController::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    namespace fl = engine::fields;
    fl::ReadEnum(f, "Gender", Gender, {"Male", "Female"});
    std::string path;
    if (fl::Read(f, "Animator", path)) ctx.Link(Animator, path);
    if (fl::Read(f, "customerOutfit_Script", path)) ctx.Link(customerOutfit_Script, path);
    if (fl::Read(f, "CashInHand", path)) ctx.LinkObject(CashInHand, path);
    if (fl::Read(f, "CardInHand", path)) ctx.LinkObject(CardInHand, path);
    if (fl::Read(f, "ServingTray", path)) ctx.LinkObject(ServingTray, path);
    if (fl::Read(f, "rightHand", path)) ctx.LinkObject(rightHand, path);
    if (fl::Read(f, "handBag", path)) ctx.LinkObject(handBag, path);
    if (fl::Read(f, "bagHand", path)) ctx.LinkObject(bagHand, path);
    fl::Read(f, "bagOffset", bagOffset);
    if (fl::Read(f, "aICollideAvoidance", path)) ctx.Link(aICollideAvoidance, path);
    if (const nlohmann::json* c = fl::Find(f, "grabAnimCurve"))
        grabAnimCurve = engine::AnimationCurve::FromJson(*c);
    if (const nlohmann::json* c = fl::Find(f, "garbageTray"))
        garbageTray = engine::AnimationCurve::FromJson(*c);
    // Missing, zero or negative values keep the current setting. A stoppingDistance of 0, for
    // instance, would keep reachedDestination from ever being true.
    auto positive = [&](const char* key, float& out) {
        float v = out;
        if (fl::Read(f, key, v) && v > 0.f) out = v;
    };
    positive("moveSpeed", moveSpeed);
    positive("rotSpeed", rotSpeed);
    positive("stoppingDistance", stoppingDistance);
    // Keeps the normal speed in step with the loaded one, without waiting for Start.
    defalutSpeed = moveSpeed;
}
