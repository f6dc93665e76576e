/*
 * Exercises the customer-side components in a small empty scene built by hand, so each test sets
 * up just the objects it needs. Points and customers are plain game objects made through the
 * fixture, and the tests either call component methods directly or step frames at 60 per second to
 * let timed behaviour run. Several checks read a point's active state as its occupied flag, for
 * queue places as well as chair waiting spots. The cases lean on the edges: full and empty lists,
 * null entries, repeated calls, holders that vanish and steps longer than the distance left.
 */
#include "../Support/EngineFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Animation/HumanoidFigure.h"
#include "Engine/Core/GameObject.h"
#include "Game/Customers/AICar.h"
#include "Game/Customers/AICarTyres.h"
#include "Game/Customers/AIDefaultWalkTriggerHandler.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerAnimator.h"
#include "Game/Customers/CustomerBlendShape.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomerOutfit.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/Storage/SideOrderObject.h"

namespace {

// The prefix is taken by value, so appending changes only the local copy: "Place" with 2 gives
// "Place2".
std::string Numbered(std::string prefix, int i) {
    prefix += std::to_string(i);
    return prefix;
}

class CustomerParts : public testsupport::EngineFixture {
protected:
    // The base set-up has to run before the scene is made, and Point and Customer dereference the
    // scene pointer, so neither may be used earlier.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &EmptyScene("Customers");
    }
    engine::GameObject* Point(const std::string& name, engine::Vector3 at = {0, 0, 0}) {
        auto* g = scene->CreateGameObject(name);
        g->transform()->setPosition(at);
        return g;
    }
    CustomerController* Customer(const std::string& name) {
        return Point(name)->AddComponent<CustomerController>();
    }
    engine::Scene* scene = nullptr;
};

} // namespace

TEST_F(CustomerParts, QueueKeepsArrivalOrderBoundsItsPlacesAndMovesEveryoneUp) {
    auto* q = Point("Queue")->AddComponent<CounterQueue>();
    for (int i = 0; i < 3; ++i)
        q->StandingPts.emplace_back(Point(Numbered("Place", i), {0, 0, float(i)}));
    // Awake is called by hand once the three places are in the list, so that whatever it prepares
    // covers them.
    q->Awake();
    // Four customers for three places: the last one is the overflow case.
    CustomerController* c[4] = {Customer("A"), Customer("B"), Customer("C"), Customer("D")};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* place = nullptr;
        ASSERT_TRUE(q->AddCustomer(c[i], place));
        EXPECT_EQ(place, q->StandingPts[i]->transform());
    }
    EXPECT_FALSE(q->StandingPointAvailable());
    // A full line still takes the customer, without a place and without touching targetPos.
    engine::Transform* untouched = q->StandingPts[0]->transform();
    // The variable starts at a real place rather than null, so a call that cleared or replaced it
    // would be noticed.
    EXPECT_FALSE(q->AddCustomer(c[3], untouched));
    EXPECT_EQ(untouched, q->StandingPts[0]->transform());
    ASSERT_EQ(q->CustomersQueue.size(), 4u);
    // Being in the queue and having a place are separate: the fourth customer counts towards the
    // size but has index -1.
    EXPECT_EQ(q->PlaceOf(c[3]), -1);
    // True for the customer at the head of the line and false for the one behind.
    EXPECT_TRUE(q->WaitForNext(c[0]));
    EXPECT_FALSE(q->WaitForNext(c[1]));

    q->RemovePeekCustomer();
    // Each remaining customer moves up one: B goes from 1 to 0, and D, who had no place, gets 2.
    // The queue also has to redirect targetPt, or customers would keep walking to their old place.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(q->PlaceOf(c[i]), i - 1);
        EXPECT_EQ(c[i]->targetPt.get(), q->StandingPts[i - 1].get());
    }
    EXPECT_TRUE(q->WaitForNext(c[1]));
    // Someone leaving from the middle frees the last place.
    q->RemoveCustomer(c[2]);
    // B and D are left, so D moves from place 2 to 1. Place 2 then has nobody and must be
    // inactive, while place 1 stays active.
    EXPECT_EQ(q->PlaceOf(c[3]), 1);
    EXPECT_TRUE(q->StandingPts[1]->activeSelf());
    EXPECT_FALSE(q->StandingPts[2]->activeSelf());
    // These two calls remove B and then D, which empties the line and must switch off the
    // remaining places.
    q->RemovePeekCustomer();
    q->RemovePeekCustomer();
    EXPECT_TRUE(q->CustomersQueue.empty());
    EXPECT_FALSE(q->WaitForNext(c[3]));
    for (auto& p : q->StandingPts)
        EXPECT_FALSE(p->activeSelf());
}

TEST_F(CustomerParts, CounterRowsFillFromTheirFirstPointAndWrap) {
    auto* q = Point("Queue")->AddComponent<CounterQueue>();
    for (int i = 0; i < 2; ++i)
        q->PizzaPlacementPt.emplace_back(Point(Numbered("Pizza", i)));
    q->SideOrderPlacementPts.emplace_back(Point("Fries0"));
    // This item carries no SideOrderObject, which is what sends it to the pizza row; the other two
    // are sorted by their Type.
    auto* pizza = Point("PizzaItem");
    auto* fries = Point("FriesItem");
    fries->AddComponent<SideOrderObject>()->Type = SideOrderTypes::Fries;
    auto* cola = Point("ColaItem");
    cola->AddComponent<SideOrderObject>()->Type = SideOrderTypes::Cola;

    q->ResetPlacements();
    EXPECT_EQ(q->GetPlacementPt(pizza), q->PizzaPlacementPt[0]->transform());
    EXPECT_EQ(q->GetPlacementPt(pizza), q->PizzaPlacementPt[1]->transform());
    // The third request on a row of two points wraps to the first: 0, 1, 0.
    EXPECT_EQ(q->GetPlacementPt(pizza), q->PizzaPlacementPt[0]->transform());
    EXPECT_EQ(q->GetPlacementPt(fries), q->SideOrderPlacementPts[0]->transform());
    EXPECT_EQ(q->GetPlacementPt(cola), nullptr) << "a row without points gives none";
    q->ResetPlacements();
    // After three requests the next pizza would have gone to point 1, so getting point 0 shows
    // that the reset restarted the row.
    EXPECT_EQ(q->GetPlacementPt(pizza), q->PizzaPlacementPt[0]->transform());
}

TEST_F(CustomerParts, StreetEndSwitch) {
    struct Case {
        TriggerPoint in, out;
    };
    // None leads to Start, Start and End swap, and a value the switch does not handle (7) comes
    // back unchanged.
    for (const Case& c :
         {Case{TriggerPoint::None, TriggerPoint::Start}, Case{TriggerPoint::Start, TriggerPoint::End},
          Case{TriggerPoint::End, TriggerPoint::Start},
          Case{static_cast<TriggerPoint>(7), static_cast<TriggerPoint>(7)}}) {
        TriggerPoint p = c.in;
        // The argument is changed in place, hence the copy of the constant case value.
        AIDefaultWalkTriggerHandler::EndPointSwitchter(p);
        EXPECT_EQ(p, c.out) << static_cast<int>(c.in);
    }
}

TEST_F(CustomerParts, CarLandsOnItsEndPointHowEverLongTheFrame) {
    auto* carObj = Point("Car");
    auto* body = Point("Body", {0, 0, 0});
    body->transform()->SetParent(carObj->transform(), true);
    auto* end = Point("End", {5, 0, 0});
    auto* car = carObj->AddComponent<AICar>();
    car->SelectedCar = body;
    car->EndPt = end;
    car->carSpeed = 10.f;
    const engine::Vector3 dir{1, 0, 0};
    // 10 units per second for 0.1 s covers 1 of the 5 units.
    car->Drive(0.1f, dir);
    EXPECT_NEAR(body->transform()->position().x, 1.f, 1e-5f);
    EXPECT_FALSE(car->reachedDestination());
    // A step longer than what is left stops at the end instead of overshooting it.
    car->carSpeed = 1000.f;
    // This step would cover 500 units with only 4 left.
    car->Drive(0.5f, dir);
    // Compared exactly, since arriving means taking over the end's position and not merely coming
    // near it.
    EXPECT_EQ(body->transform()->position(), end->transform()->position());
    EXPECT_TRUE(car->reachedDestination());
}

TEST_F(CustomerParts, CarWithoutADistanceHidesOnTheFirstFrameItIsShown) {
    auto* carObj = Point("Car");
    // The body stands exactly where the end point is placed below, so there is no direction and no
    // distance to drive.
    auto* body = Point("Body", {2, 0, 2});
    body->transform()->SetParent(carObj->transform(), true);
    auto* car = carObj->AddComponent<AICar>();
    car->SelectedCar = body;
    car->EndPt = Point("End", {2, 0, 2});
    RunFrames(1);
    EXPECT_FALSE(body->activeSelf()) << "hidden at start";
    bool shown = false;
    // Up to 600 frames, which is 10 s; the loop ends on the frame the car first appears, so the
    // next single frame is the one under test.
    for (int i = 0; i < 60 * 10 && !shown; ++i) {
        RunFrames(1);
        shown = body->activeSelf();
    }
    ASSERT_TRUE(shown) << "comes by within 10 s";
    RunFrames(1);
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(CustomerParts, WheelsTurnTenTimesTheirSpeedInDegreesPerSecond) {
    auto* car = Point("Car");
    auto* tyre = Point("Tyre");
    tyre->transform()->SetParent(car->transform(), false);
    auto* t = car->AddComponent<AICarTyres>();
    t->speed = 3.f;
    t->tyres.emplace_back(tyre);
    RunFrames(30); // half a second: 15 degrees
    // Turning the up vector about the x axis by an angle gives (0, cos, sin), so atan2 of z and y
    // recovers that angle. Speed 3 means 30 degrees per second, or 15 in half a second.
    const engine::Vector3 up = tyre->transform()->localRotation() * engine::Vector3(0, 1, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(up.z, up.y)), 15.f, 1.f);
    EXPECT_EQ(t->length, 1);
}

TEST_F(CustomerParts, EmptyListsPickNothingAndThePoolStaysEmpty) {
    auto* m = Point("Manager")->AddComponent<CustomersManager>();
    EXPECT_EQ(m->GetWaypointParent(), nullptr);
    EXPECT_EQ(m->GetExitPoint(), nullptr);
    EXPECT_EQ(m->GetSpawnPoint(), nullptr);
    m->exitPoints.emplace_back(nullptr);
    EXPECT_EQ(m->GetExitPoint(), nullptr) << "a dead point is not picked";
    // Eight seconds of frames give the manager time to attempt spawns, and with nothing to spawn
    // from both lists must stay empty.
    RunFrames(60 * 8);
    EXPECT_TRUE(m->AllCustomers.empty());
    EXPECT_TRUE(m->CurrentCustomers.empty());
    CustomerController* stranger = Customer("Stranger");
    // Removing a customer that was never listed still reports success.
    EXPECT_TRUE(m->RemoveCustomer(stranger));
    m->AddWondringCustomer(stranger);
    // The second add of the same customer must not create a second entry, or a single removal
    // would leave one behind.
    m->AddWondringCustomer(stranger);
    EXPECT_EQ(m->WonderingCustomers.size(), 1u);
    m->RemoveWondringCustomer(stranger);
    EXPECT_TRUE(m->WonderingCustomers.empty());
}

// A spot is held by one customer at a time, and freed when its holder gets a seat, moves to another
// spot, falls asleep or is gone.
TEST_F(CustomerParts, ChairWaitingSpotsAreHeldByOneCustomerAndFreedWhenItLeaves) {
    auto* m = Point("Manager")->AddComponent<CustomersManager>();
    EXPECT_EQ(m->GetChairWaitingPoint(), nullptr);
    engine::GameObject* a = Point("SpotA");
    engine::GameObject* b = Point("SpotB");
    // The null in the middle checks that picking and claiming step over dead entries.
    m->ChairWaitingPoints = {a, nullptr, b};
    RunFrames(1); // Start makes every spot free
    EXPECT_FALSE(a->activeSelf());
    // Repeated because the pick may differ from call to call; none of the 20 may be the null
    // entry.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* pick = m->GetChairWaitingPoint();
        EXPECT_TRUE(pick == a || pick == b);
    }
    CustomerController* first = Customer("First");
    CustomerController* second = Customer("Second");
    EXPECT_FALSE(m->TakeChairWaitingPoint(Point("Elsewhere"), first)) << "not a waiting spot";
    // A claim without a customer is refused and leaves the spot free, as the successful claim
    // right after it shows.
    EXPECT_FALSE(m->TakeChairWaitingPoint(a, nullptr));
    ASSERT_TRUE(m->TakeChairWaitingPoint(a, first));
    // The active state doubles as the taken flag, and ChairWaitingPointFree gives the matching
    // answer.
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(CustomersManager::ChairWaitingPointFree(a));
    EXPECT_FALSE(m->TakeChairWaitingPoint(a, second)) << "taken";
    EXPECT_EQ(m->ChairWaitingPointOf(first), a);
    EXPECT_EQ(m->ChairWaitingPointOf(second), nullptr);

    // Moving to another spot frees the first.
    ASSERT_TRUE(m->TakeChairWaitingPoint(b, first));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    ASSERT_TRUE(m->TakeChairWaitingPoint(a, second));
    m->FreeChairWaitingPoint(first); // got a seat
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(m->ChairWaitingPointOf(first), nullptr);
    m->FreeChairWaitingPoint(first); // twice: nothing more
    // The other customer's spot must survive the repeated call: freeing goes by holder, not by
    // whatever is taken.
    EXPECT_TRUE(a->activeSelf());

    // Falling asleep frees the spot and leaves the waiting list.
    m->AddWondringCustomer(second);
    // Deactivating the customer is the only action here; the manager has to learn of it without a
    // call from the test.
    second->gameObject()->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(m->WonderingCustomers.empty());
    // A holder that is gone frees its spot on the next claim.
    ASSERT_TRUE(m->TakeChairWaitingPoint(b, first));
    scene->Destroy(first->gameObject());
    // One frame lets the destruction go through before the spot is claimed again.
    RunFrames(1);
    CustomerController* third = Customer("Third");
    EXPECT_TRUE(m->TakeChairWaitingPoint(b, third));
}

TEST_F(CustomerParts, AnimatorFrontEnd) {
    auto controller = engine::AnimatorController::Load("Customer");
    ASSERT_TRUE(controller);
    auto* root = Point("Customer");
    auto* customer = root->AddComponent<CustomerController>();
    // Gender and the outfit's flag are set to disagree, so an isMale parameter taken from the
    // outfit would read true below.
    customer->Gender = CustomerController::GenderType::Female;
    engine::GameObject* body =
        engine::HumanoidFigure::Build(*scene, {}, root->transform(), controller, "Body");
    body->AddComponent<CustomerOutfit>()->isMale = true;
    auto* anim = body->AddComponent<CustomerAnimator>();
    anim->SetController(customer);
    engine::Animator* a = body->GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->GetBool("isMale")) << "the build, not the voice, sets isMale";

    // Asked every frame, the idle loop starts once.
    anim->PlayIdleAnimations();
    // The trigger raised by the first call is cleared by hand, so if it is set after the loop, one
    // of the ten repeated calls started the idle again.
    a->ResetTrigger("Idle_Trigger");
    for (int i = 0; i < 10; ++i) {
        anim->PlayIdleAnimations();
        RunFrames(1);
    }
    EXPECT_FALSE(a->GetBool("Idle_Trigger"));
    EXPECT_GE(a->GetInteger("Idle_Index"), 0);
    EXPECT_LE(a->GetInteger("Idle_Index"), 4);

    // Stopping the idle loop mid-blend leaves the layer where it got to.
    anim->UpdateLayerWeight(1, 1.f, 1.f);
    // Half of a one-second blend towards weight 1, so the layer should be near 0.5; the bounds of
    // 0.3 and 0.7 leave room for frame timing.
    RunFrames(30);
    anim->StopIdleAnimations();
    const float reached = a->GetLayerWeight(1);
    // Long enough for the blend to finish if it were still running, which would show as a weight
    // different from the one stored.
    RunFrames(30);
    EXPECT_GT(reached, 0.3f);
    EXPECT_LT(reached, 0.7f);
    EXPECT_EQ(a->GetLayerWeight(1), reached);

    // The walk cycle follows the walking speed.
    anim->MatchStride(3.2f);
    EXPECT_FLOAT_EQ(a->GetFloat("strideSpeed"), 2.f);
    anim->SetSpeed(2.f); // a faster playback needs less of the stride factor
    anim->MatchStride(3.2f);
    // The stride factor is divided by the playback speed: the same 3.2 gives 2 at playback 1 and 1
    // at playback 2, so their product stays 2.
    EXPECT_FLOAT_EQ(a->GetFloat("strideSpeed"), 1.f);
    anim->SetSpeed(1.f);
    struct Grab {
        StoragePosition at;
        const char* trigger;
    };
    for (const Grab& g :
         {Grab{StoragePosition::Top, "Grab_Top"}, Grab{StoragePosition::Middle, "Grab_Mid"},
          Grab{StoragePosition::Bottom, "Grab_Bottom"}, Grab{StoragePosition::Feet, "Grab_Feet"}}) {
        anim->PlayGrabAnim(g.at);
        // Read before any frame runs, while the trigger is still pending in the animator.
        EXPECT_TRUE(a->GetBool(g.trigger)) << g.trigger;
        a->ResetTrigger(g.trigger);
    }
}

TEST_F(CustomerParts, EyesBlinkShutAndOpenEveryInterval) {
    engine::GameObject* body = engine::HumanoidFigure::Build(*scene, {}, nullptr, nullptr, "Body");
    auto* lids = body->GetComponentInChildren<engine::BlendShapeRenderer>();
    ASSERT_NE(lids, nullptr);
    // The body is switched off while the blink component is added, so that blinkInterval is
    // already 1 when the component becomes active.
    body->SetActive(false);
    body->AddComponent<CustomerBlendShape>()->blinkInterval = 1.f;
    body->SetActive(true);
    float most = 0.f;
    int shutFrames = 0;
    // Four seconds, enough for several one-second intervals. The highest weight and the count of
    // mostly shut frames are gathered on the way, since a blink is too short to catch at one fixed
    // frame.
    for (int i = 0; i < 60 * 4; ++i) {
        RunFrames(1);
        most = std::max(most, lids->GetBlendShapeWeight(0));
        if (lids->GetBlendShapeWeight(0) > 50.f) ++shutFrames;
        // The first 55 frames cover about 0.92 s, just short of the interval, so the lids must not
        // have moved at all.
        if (i < 55) {
            EXPECT_EQ(lids->GetBlendShapeWeight(0), 0.f) << "open until the first interval is over";
        }
    }
    EXPECT_GT(most, 90.f);
    EXPECT_GT(shutFrames, 0);
    EXPECT_LT(lids->GetBlendShapeWeight(0), 100.f);
}
