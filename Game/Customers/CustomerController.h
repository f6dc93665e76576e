#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/TriggerPoint.h"
#include <vector>

namespace engine {
class NavMeshAgent;
class Collider;
} // namespace engine
class AICollideAvoidance;
class CounterQueue;
class CustomerAnimator;
class CustomerOutfit;
class Storage_Shelfs;
struct StorageRacks;

// The brain of one customer: walks the street, accepts invitations, takes items off the display
// furniture within its limits, queues at the counter and walks out. Every walk is watched: without
// progress it re-plans once, then gives up; a customer that cannot even walk out goes back to sleep
// at a spawn point.
class CustomerController : public engine::Component {
public:
    enum class GenderType { Male = 0, Female = 1 };
    // What the customer is doing (read by tests and tools).
    enum class Phase { Asleep, Street, Shopping, Queueing, AtCounter, Leaving, Dining };
    // Seconds of walking without getting closer before a walk re-plans, and again before it gives up.
    static constexpr float kNoProgressTimeout = 12.f;
    // A spot another customer stands within kSpotRadius of is waited for from kTurnWaitDistance.
    static constexpr float kSpotRadius = 0.7f;
    static constexpr float kTurnWaitDistance = 2.5f;
    // How far a customer left off the walkable mesh is moved back onto it.
    static constexpr float kStepOntoMeshDistance = 2.5f;

    GenderType Gender = GenderType::Male;
    engine::Ref<CustomerAnimator> Animator;
    engine::Ref<CustomerOutfit> customerOutfit_Script;
    engine::Ref<engine::GameObject> CashInHand, CardInHand, ServingTray;
    engine::Ref<engine::GameObject> rightHand;
    engine::Ref<engine::GameObject> handBag;
    // The hand joint the bag hangs from, and where the bag sits in that joint's space.
    engine::Ref<engine::GameObject> bagHand;
    engine::Vector3 bagOffset{0.f, -0.24f, 0.f};
    engine::AnimationCurve grabAnimCurve;
    engine::AnimationCurve garbageTray;
    engine::Ref<AICollideAvoidance> aICollideAvoidance;

    float moveSpeed = 4.f;
    float rotSpeed = 0.2f;
    float stoppingDistance = 1.f;

    engine::Ref<engine::GameObject> targetPt;
    engine::Vector3 LastPos{0.f};
    std::vector<engine::Ref<engine::GameObject>> Waypoints;
    int currentWP = 0;
    std::vector<engine::Ref<engine::GameObject>> selectedPizzas;
    std::vector<engine::Ref<Storage_Shelfs>> multipleShelfs;
    engine::Ref<Storage_Shelfs> currentShelf;
    engine::Ref<engine::GameObject> targetPizza;
    int PizzaCount = 0;
    engine::Vector3 PickedItems{0.f}; // x: pizzas, z: side orders
    float defalutSpeed = 4.f;
    bool waitingForPizza = false, waitingForCash = false, waitingForExchange = false, changeIsGiven = false,
         allPizzaPlaced = false, checkoutInProcess = false, noCashReturned = false,
         movingTowardCounter = false;
    bool collideWithSomeOne = false;
    bool standingFormChair = false, isEating = false;
    bool hasInit = false;
    bool goingHome = false;
    bool bagEquipped = false;
    TriggerPoint triggerPoint = TriggerPoint::None;
    float rotationTimer = 0.f;
    engine::Quaternion currentRot{1.f, 0.f, 0.f, 0.f};
    engine::Ref<engine::NavMeshAgent> agent;

    // Accepts (true, and starts walking in) or refuses an invitation.
    bool CheckForMarket();
    // Makes `point` the target and sends the agent there.
    void SetDestination(engine::Transform* point);
    bool reachedDestination() const;
    void SetPlayerSpeed(float value);
    // The head of the counter queue has been served: leaves the line and walks out. The checkout
    // calls it once payment is complete.
    void LeaveCounter();
    // At the head of the queue, standing at the counter, waiting for checkout.
    bool atCounter() const { return phase_ == Phase::AtCounter; }
    Phase phase() const { return phase_; }
    // Game time of the last sign of progress: a step closer to where it goes, or a new phase.
    double lastProgressTime() const { return lastProgress_; }

    void PlayGoodReactionSound();
    void PlayNormalReactionSound();
    void PlayBadReactionSound();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    // The meal after payment drives the customer's walks and its way out.
    friend class CustomerDineIn;
    enum class WalkResult { Arrived, Unreachable, NoProgress };

    void Init();
    void SetPhase(Phase p);
    void MarkProgress();
    // Turns about the vertical axis towards `point`, blending by rotSpeed x dt.
    void TurnTowards(const engine::Vector3& point, float dt);
    void GetNextWaypoint();
    bool HasLimitReached(engine::GameObject* item);
    bool ShelfUsable(Storage_Shelfs* shelf) const;
    bool TakeItem(Storage_Shelfs& shelf, StorageRacks& rack);
    Storage_Shelfs* PickShelf();
    bool SpotTaken() const;
    bool StepOntoMesh();
    CounterQueue* Queue() const;
    void SwitchAvoidance(bool on);
    void GiveUp();
    // Leaves the counter line, served: the shop's occupancy is released.
    void LeaveLine();
    void DropCarriedItems();
    void ReturnToPool();

    // Walks to targetPt, following it when it moves (not while its furniture is carried).
    engine::Routine WalkToTarget(WalkResult& result, bool followTarget);
    engine::Routine KeepWalkingOnRoad();
    engine::Routine MoveTowardsMarket();
    engine::Routine GrabItemsRoutine();
    engine::Routine MoveTowardsCounter();
    engine::Routine MoveTowardsExit();
    engine::Routine ReactionLater(int maleClip, int femaleClip, double delay);

    Phase phase_ = Phase::Asleep;
    double lastProgress_ = 0.0;
    bool targetChanged_ = false;
    engine::Ref<CounterQueue> queue_;
};
