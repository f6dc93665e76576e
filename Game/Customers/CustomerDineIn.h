#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

class Chair;
class CustomerController;
class DiningTable;

// A paid customer's meal: a free chair (or a waiting spot until one frees), the walk to it, sitting,
// eating, the tray left on the chair and the walk out. Lives on the customer's object; a customer
// that goes away mid-meal lets its chair and spot go.
class CustomerDineIn : public engine::Component {
public:
    enum class Stage { None, WaitingForSeat, WalkingToChair, Sitting, Eating, StandingUp };
    static constexpr float kSitSeconds = 0.5f;
    static constexpr float kEatSeconds = 5.f;
    static constexpr float kTrayShowSeconds = 0.2f;
    // A chair whose standing point moved more than this since the walk began is walked to again.
    static constexpr float kChairMovedDistance = 0.3f;
    // Walks to a chair that fail this many times end the meal: the customer walks out.
    static constexpr int kChairWalkFailures = 2;

    // After payment (with CustomersServedCount already counted): the customer leaves the counter line;
    // every third served customer then dines while a table exists, the shop is open and the day runs,
    // the others walk out. True when it dines.
    static bool Begin(CustomerController& customer);
    // The dine-in rule alone, read from the records and the shop.
    static bool WantsDineIn();

    engine::Ref<DiningTable> table;
    engine::Ref<Chair> selectedChair;
    engine::Ref<engine::GameObject> waitingSpot; // the chair-waiting spot this customer holds
    bool isWaitingForChair = false;
    bool standingAside = false; // no seat and no spot: waits by a table, off the counter line

    Stage stage() const { return stage_; }

    void OnDisable() override;

private:
    engine::Routine DineIn();
    engine::Routine FindWaitingPlace();
    engine::Routine MoveTowardsChair();
    engine::Routine SitOnChair();
    engine::Routine StandFromChair();
    engine::Routine Finish(bool ate);
    void ShowServingTray(bool show);
    void FreeWaitingSpot();
    // The serving tray, put down on the table while eating, goes back where it was carried.
    void ReturnServingTray();
    void ReleaseChair();
    void SetBodyFree(bool free);
    CustomerController* Customer() const { return customer_.get(); }

    engine::Ref<CustomerController> customer_;
    Stage stage_ = Stage::None;
    float wait_ = 2.f;
    bool chairReached_ = false;
    int chairFailures_ = 0;
    engine::Vector3 standingPos_{0.f};
    engine::Quaternion standingRot_{1.f, 0.f, 0.f, 0.f};
    engine::Ref<engine::GameObject> trayParent_;
    engine::Vector3 trayLocalPos_{0.f};
    engine::Quaternion trayLocalRot_{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 trayLocalScale_{1.f};
    bool trayDetached_ = false;
};
