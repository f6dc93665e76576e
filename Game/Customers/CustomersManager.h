#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"
#include <functional>
#include <string>
#include <vector>

class CustomerController;

// The street's pool of customers: creates it once, wakes sleeping members one at a time and, at the
// entry cadence, asks one walking member into the shop while the shop has room.
class CustomersManager : public engine::Component {
public:
    // The scene's manager; null before it woke and after the scene ends.
    static CustomersManager* Instance() { return instance_.get(); }

    std::vector<engine::TemplatePtr> CustomerPrefabs;
    engine::Ref<engine::GameObject> tutorialPt;
    engine::Ref<engine::GameObject> entryPoint;
    std::vector<engine::Ref<engine::GameObject>> exitPoints;
    int TotalCustomers = 8;
    int ShopCapacity = 2;
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    std::vector<engine::Ref<engine::GameObject>> WaypointParents;
    std::vector<engine::Ref<engine::GameObject>> ChairWaitingPoints;
    std::vector<engine::Ref<CustomerController>> AllCustomers;
    std::vector<engine::Ref<CustomerController>> CurrentCustomers;
    std::vector<engine::Ref<CustomerController>> WonderingCustomers;
    float instantiateTimer = 0.f;
    int randomTime = 3;
    float customerTimer = 0.f;
    float limit = 0.f;
    float CustomersProbability = 0.5f;
    bool FrequentCustomers = true;

    // Whether the day is over; set by the day cycle. Unset: the day is running.
    std::function<bool()> isDayCompleted;

    // Customers that gave up a walk (no progress after one re-plan) and customers that could not even
    // walk out and were put back to sleep at a spawn point.
    int gaveUpCount = 0;
    int returnedToPoolCount = 0;

    bool CustomersReachedLimit() const { return static_cast<int>(CurrentCustomers.size()) == ShopCapacity; }
    // Drops the customer from CurrentCustomers if there; true when the list is empty afterwards.
    bool RemoveCustomer(CustomerController* customer);
    void AddWondringCustomer(CustomerController* c);
    void RemoveWondringCustomer(CustomerController* c);
    // One street path picked at random; null when there is none.
    engine::GameObject* GetWaypointParent() const;
    // An exit point picked at random; null when there is none.
    engine::GameObject* GetExitPoint() const;
    // A spawn point picked at random; null when there is none.
    engine::GameObject* GetSpawnPoint() const;
    void SetShopCapacity(int value) { ShopCapacity = value; }

    // Chair-waiting spots, for a dine-in customer waiting for a seat: a spot's object is active while
    // it is taken. One spot picked at random, taken or not; null when there is none.
    engine::GameObject* GetChairWaitingPoint() const;
    static bool ChairWaitingPointFree(const engine::GameObject* spot) { return spot && !spot->activeSelf(); }
    // Takes a free spot of ChairWaitingPoints for `holder` (freeing the one it held); false when the
    // spot is taken or not one of them.
    bool TakeChairWaitingPoint(engine::GameObject* spot, CustomerController* holder);
    // Frees the spot `holder` holds, if any: it got a seat, or it left (a customer put to sleep frees
    // its spot and leaves the waiting list).
    void FreeChairWaitingPoint(const CustomerController* holder);
    // The spot `holder` holds; null when none.
    engine::GameObject* ChairWaitingPointOf(const CustomerController* holder) const;
    bool InShop(const CustomerController* c) const;

    // The two per-frame steps (Update runs them in this order).
    void WakeUpStep(float dt);
    void EntryStep(float dt);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    struct SpotHold {
        engine::Ref<engine::GameObject> spot;
        engine::Ref<CustomerController> holder;
    };

    void CreatePool();
    // Frees the spots whose holders are gone.
    void DropDeadHolds();
    static bool PlayerCarriesStorage();

    std::vector<SpotHold> spotHolds_;
    static inline engine::Ref<CustomersManager> instance_;
};
