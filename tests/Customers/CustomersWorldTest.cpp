/*
 * Plays the shop's customers through real scene frames: entering, picking items, queueing at the
 * counter, leaving, walking the street, turning and side-stepping. The tests load a seeded scene,
 * wait with RunUntil for a customer to reach the wanted state, then change one thing and check the
 * outcome. Customers come from the manager's fixed pool, so a test can keep a raw pointer to one
 * while it moves between phases. Waits are given in game seconds and act as upper limits, whereas
 * the Frames calls run an exact number of frames.
 */
#include "CustomersWorld.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Debug.h"
#include "Game/Customers/AICollideAvoidance.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableFurniture.h"
#include <algorithm>

namespace {

// Customers are compared by address, so this asks for the same pool member, not for an equal one.
bool Contains(const std::vector<const CustomerController*>& v, const CustomerController* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

} // namespace

TEST_F(CustomersWorld, CustomersEnterTakeEachItemOnceAndQueueInArrivalOrder) {
    OpenStockedShop(7);
    CustomersManager* m = Manager();
    CounterQueue* q = Queue();
    ASSERT_EQ(m->AllCustomers.size(), 8u);
    EXPECT_EQ(m->ShopCapacity, 4);
    for (auto& c : m->AllCustomers)
        EXPECT_FALSE(c->gameObject()->activeSelf()) << "the pool starts asleep";
    const int recordStart = RecordItems();
    // Records and live shelf objects must agree at the start, since both are later compared with
    // the same number of taken items.
    ASSERT_EQ(recordStart, ShelfObjects());

    // Customers are noted in the order they are first seen in line. Comparing the queue with this
    // list place by place fails if somebody overtakes another or drops out.
    std::vector<const CustomerController*> joined;
    size_t mostInside = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled before every frame, so a short overshoot of the capacity is caught even if
            // it is gone by the time three customers are queueing.
            mostInside = std::max(mostInside, m->CurrentCustomers.size());
            for (auto& c : q->CustomersQueue)
                if (!Contains(joined, c.get())) joined.push_back(c.get());
            return q->CustomersQueue.size() >= 3;
        },
        240.0));
    EXPECT_LE(mostInside, 4u);
    for (size_t i = 0; i < q->CustomersQueue.size(); ++i)
        EXPECT_EQ(q->CustomersQueue[i].get(), joined[i]) << "place " << i;

    // Every item taken left the shelf and its record exactly once, in memory and on disk.
    int taken = 0;
    for (auto& c : m->AllCustomers) {
        const int n = static_cast<int>(c->selectedPizzas.size());
        taken += n;
        EXPECT_LE(c->PickedItems.x, 3.f);
        EXPECT_LE(c->PickedItems.z, 4.f);
        // The limits 3 and 4 add up to 7, so a total of at most 6 does not follow from the two
        // checks above.
        EXPECT_LE(n, 6);
    }
    // Without this check the two comparisons below would also pass as 0 equals 0 when nobody took
    // anything.
    EXPECT_GT(taken, 0);
    EXPECT_EQ(recordStart - RecordItems(), taken);
    EXPECT_EQ(recordStart - ShelfObjects(), taken);
    // Pending saves have to reach the disk before the files are read, or the file counts could
    // trail the records in memory.
    FlushSaves();
    EXPECT_EQ(RecordItemsIn(FileText("HeatedRacksData")) + RecordItemsIn(FileText("RefrigeratorsData")),
              RecordItems());

    // The head is served: everyone moves up one place at once, the freed place is released.
    CustomerController* head = q->CustomersQueue[0].get();
    ASSERT_TRUE(RunUntil([&] { return head->atCounter(); }, 60.0));
    // These pointers are taken before the line shifts, because index 1 means a different customer
    // once the head has left.
    CustomerController* second = q->CustomersQueue[1].get();
    CustomerController* third = q->CustomersQueue[2].get();
    // Read again after the wait, since more customers may have joined by then. With three in line,
    // the place freed at the end is index 2.
    const size_t inLine = q->CustomersQueue.size();
    // No frame runs between this call and the checks up to the freed place, so leaving must update
    // the shop, the line and the targets at once.
    head->LeaveCounter();
    EXPECT_FALSE(m->InShop(head));
    ASSERT_EQ(q->CustomersQueue.size(), inLine - 1);
    EXPECT_EQ(q->CustomersQueue[0].get(), second);
    EXPECT_EQ(q->PlaceOf(second), 0);
    EXPECT_EQ(q->PlaceOf(third), 1);
    EXPECT_EQ(second->targetPt.get(), q->StandingPts[0].get());
    EXPECT_EQ(third->targetPt.get(), q->StandingPts[1].get());
    EXPECT_FALSE(q->StandingPts[inLine - 1]->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return second->atCounter(); }, 30.0));
    // The served customer walks out and falls asleep at an exit.
    EXPECT_TRUE(RunUntil([&] { return !head->gameObject()->activeSelf(); }, 90.0));
    EXPECT_EQ(m->gaveUpCount, 0);
    EXPECT_EQ(m->returnedToPoolCount, 0);
}

TEST_F(CustomersWorld, CarryingFurnitureHoldsTheEntryTimer) {
    OpenStockedShop(3);
    CustomersManager* m = Manager();
    PlayerHands* hands = PlayerHands::instance();
    ASSERT_NE(hands, nullptr);
    Frames(60 * 8); // some members are walking the street
    const size_t inside = m->CurrentCustomers.size();
    auto* rack = EnvInitializer::Instance()->HeatedRacks[1]->GetComponent<MovableFurniture>();
    ASSERT_NE(rack, nullptr);
    hands->PickUpFurniture(rack);
    ASSERT_TRUE(hands->isCarryingItem_MoveableStorage_Customers);
    // The timer is compared for exact equality after 720 more frames, so even one frame's advance
    // while the rack is carried would fail.
    const float timer = m->customerTimer;
    Frames(60 * 12);
    EXPECT_EQ(m->customerTimer, timer);
    EXPECT_EQ(m->CurrentCustomers.size(), inside);
    hands->OnClick_CancelPlaceMovableStorage();
    ASSERT_FALSE(hands->isCarryingItem_MoveableStorage_Customers);
    // Entry has to pick up again once the rack is put back, which shows that the timer was held
    // and not stopped for good.
    EXPECT_TRUE(RunUntil([&] { return m->CurrentCustomers.size() > inside; }, 30.0));
}

TEST_F(CustomersWorld, WhileTheShopIsClosedTheStreetFillsAndNobodyIsInvited) {
    OpenStockedShop(3);
    // Changed after loading, so the manager has to notice the closed state while running and not
    // only at start-up.
    EconomyData::Instance().isShopOpen = false;
    // Counts customers per frame, not meetings: one customer stepping aside for 30 frames adds 30.
    int sideStepping = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        Frames(1);
        for (auto& c : Manager()->AllCustomers)
            if (c->collideWithSomeOne) ++sideStepping;
    }
    EXPECT_TRUE(Manager()->CurrentCustomers.empty());
    EXPECT_GT(sideStepping, 0) << "people meeting on the pavement step aside";
    int walking = 0;
    for (auto& c : Manager()->AllCustomers)
        if (c->gameObject()->activeSelf()) ++walking;
    // More than four must be awake, which is above the shop capacity of 4 seen in the first test,
    // so that capacity does not limit the street.
    EXPECT_GT(walking, 4) << "the street fills anyway";
}

TEST_F(CustomersWorld, TutorialWakesEveryTwoSecondsAndTriesEveryThree) {
    // The tutorial state is read from the saved books, so the record is written before the scene
    // loads. No stock is written here, as only waking is tested.
    WriteText("EconomyData", R"({"isTutorial":true,"isShopOpen":true})");
    AcceptPolicy();
    engine::Random::InitState(3);
    ASSERT_TRUE(LoadGameplay());
    CustomersManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShopCapacity, 2);
    auto awake = [&] {
        int n = 0;
        for (auto& c : m->AllCustomers)
            if (c->gameObject()->activeSelf()) ++n;
        return n;
    };
    // The first member wakes after 3 s, the next ones 2 s apart.
    Frames(60 * 3 - 5);
    // The checks fall five frames either side of the first waking: frame 175 has nobody awake,
    // frame 185 has one. Frames 305 and 425 then lie just past 5 s and 7 s.
    EXPECT_EQ(awake(), 0);
    Frames(10);
    EXPECT_EQ(awake(), 1);
    Frames(60 * 2);
    EXPECT_EQ(awake(), 2);
    Frames(60 * 2);
    EXPECT_EQ(awake(), 3);
    EXPECT_EQ(m->limit, 3.f);
}

TEST_F(CustomersWorld, TheStreetAndTheShopConnectForCustomers) {
    OpenStockedShop(5);
    CustomersManager* m = Manager();
    ASSERT_FALSE(m->SpawnPoints.empty());
    // The invisible walls along the pavement keep the player off the road, never people off it.
    std::vector<engine::Vector3> points;
    for (auto& p : m->SpawnPoints)
        points.push_back(p->transform()->position());
    for (auto& p : m->exitPoints)
        points.push_back(p->transform()->position());
    for (auto& path : m->WaypointParents)
        for (engine::Transform* wp : path->transform()->children())
            points.push_back(wp->position());
    for (auto& p : Queue()->StandingPts)
        points.push_back(p->transform()->position());
    const int counter = engine::NavMesh::GetAreaFromName("Counter");
    // The area mask has one bit per area. Clearing the counter's bit keeps paths from crossing the
    // counter: for area index 3, the bit worth 8 is removed.
    const int customers = engine::NavMesh::kAllAreas & ~(1 << counter);
    const engine::Vector3 entry = m->entryPoint->transform()->position();
    for (const engine::Vector3& p : points) {
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(entry, p, customers, path)) << p.x << ", " << p.z;
        // A successful call is not enough on its own. The path must also be complete and end
        // within 0.3 of the point, so a route that stops short fails.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << p.x << ", " << p.z;
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(path.corners.back(), p), 0.3f) << p.x << ", " << p.z;
    }
}

TEST_F(CustomersWorld, ACustomerDoesNotChaseAShelfBeingCarriedAndFollowsItWhenSetDown) {
    // Only rack 1 is stocked, with 4 portions of 8, which leaves a single store with items for a
    // shopper to head for.
    OpenStockedShop(9, 8, {false, true, false});
    CustomersManager* m = Manager();
    auto* rack = EnvInitializer::Instance()->HeatedRacks[1].get();
    auto* shelf = rack->GetComponent<Storage_Shelfs>();
    auto* furniture = rack->GetComponent<MovableFurniture>();
    CustomerController* walker = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The customer must still be more than 4 units from its goal, so that it is still on
            // its way during the few frames in which the rack is carried.
            for (auto& c : m->AllCustomers)
                if (c->phase() == CustomerController::Phase::Shopping && c->currentShelf.get() == shelf &&
                    glm::distance(c->transform()->position(), c->LastPos) > 4.f)
                    walker = c.get();
            return walker != nullptr;
        },
        120.0));
    // The standing point is noted before the rack moves, as it is the goal the customer must keep
    // while the rack is carried.
    const engine::Vector3 stood = shelf->StandingPt->transform()->position();
    furniture->PickUp(nullptr);
    // Carried about by the player: the customer keeps walking to where the rack stood.
    rack->transform()->setPosition(rack->transform()->position() + engine::Vector3(-2.f, 0.f, 3.f));
    Frames(10);
    EXPECT_EQ(walker->LastPos, stood);
    // The rack goes down at x 2.3 instead of 0.5 with the same rotation, so its standing point
    // differs from the old one.
    furniture->SetDown({2.3f, 0.f, -5.6f}, {0.f, 180.f, 0.f});
    Frames(2);
    EXPECT_EQ(walker->LastPos, shelf->StandingPt->transform()->position());
    EXPECT_NE(walker->LastPos, stood);
    // Following the new goal must also end in a purchase, not just in a changed target.
    EXPECT_TRUE(RunUntil([&] { return !walker->selectedPizzas.empty(); }, 30.0));
}

TEST_F(CustomersWorld, TakingThePortionsLastItemHidesItsPricePlate) {
    // One item in each of four portions means that any single pick empties a portion.
    OpenStockedShop(13, 1, {true, false, false});
    auto* shelf = EnvInitializer::Instance()->HeatedRacks[0]->GetComponent<Storage_Shelfs>();
    // All plates must show at first, or a plate found hidden later would prove nothing.
    for (auto& r : shelf->Racks)
        ASSERT_TRUE(r.itemPlacement && r.itemPlacement->pricePlateShown());
    ASSERT_TRUE(RunUntil([&] { return ShelfObjects() < 4; }, 120.0));
    Frames(2);
    int hidden = 0;
    for (auto& r : shelf->Racks)
        if (!r.hasObjects()) {
            EXPECT_FALSE(r.itemPlacement->pricePlateShown());
            ++hidden;
        }
    // Guards against the loop passing without having met an empty portion.
    EXPECT_GT(hidden, 0);
}

TEST_F(CustomersWorld, AFullLineKeepsLaterCustomersWaitingWhereTheyStand) {
    OpenStockedShop(21);
    CustomersManager* m = Manager();
    CounterQueue* q = Queue();
    // Cutting the line to two places makes the third customer join the queue without a place,
    // which PlaceOf reports as -1.
    q->StandingPts.resize(2);
    float jump = 0.f;
    std::vector<engine::Vector3> last;
    // Keeps the longest distance moved in one frame. Sleeping and street customers are left out of
    // the maximum, but their positions are still stored, so a customer who changes phase is
    // compared with where it stood a frame earlier.
    auto track = [&] {
        last.resize(m->AllCustomers.size());
        for (size_t i = 0; i < m->AllCustomers.size(); ++i) {
            CustomerController* c = m->AllCustomers[i].get();
            const engine::Vector3 p = c->transform()->position();
            if (c->phase() != CustomerController::Phase::Asleep &&
                c->phase() != CustomerController::Phase::Street)
                jump = std::max(jump, glm::distance(p, last[i]));
            last[i] = p;
        }
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            track();
            return q->CustomersQueue.size() >= 3;
        },
        240.0));
    CustomerController* third = q->CustomersQueue[2].get();
    EXPECT_EQ(q->PlaceOf(third), -1);
    const engine::Vector3 waiting = third->transform()->position();
    // The condition is never true, so this runs all 600 frames while still tracking movement. The
    // result is ignored on purpose.
    RunUntil(
        [&] {
            track();
            return false;
        },
        10.0);
    EXPECT_LT(glm::distance(third->transform()->position(), waiting), 0.5f) << "waits where it stands";
    CustomerController* head = q->CustomersQueue[0].get();
    ASSERT_TRUE(RunUntil(
        [&] {
            track();
            return head->atCounter();
        },
        60.0));
    head->LeaveCounter();
    // The third customer moves from queue index 2 to 1 and so gets its first real place as soon as
    // the head leaves.
    EXPECT_EQ(q->PlaceOf(third), 1);
    EXPECT_TRUE(RunUntil(
        [&] {
            track();
            // Having arrived counts only together with the new target, because the customer was
            // already standing still at its waiting spot.
            return third->reachedDestination() && third->targetPt.get() == q->StandingPts[1].get();
        },
        30.0));
    // At 60 frames a second, 0.3 units a frame would be 18 units a second, far beyond walking
    // pace, so only a jump reaches it.
    EXPECT_LT(jump, 0.3f) << "nobody slides or jumps";
}

// A walking customer turns towards its next path corner by rotSpeed x frame time of what is left, not
// at the agent's own turning rate.
TEST_F(CustomersWorld, WalkingCustomersTurnByTheirRotationBlend) {
    OpenStockedShop(4);
    CustomersManager* m = Manager();
    CustomerController* walker = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A walker with a path and more than 3 units left will not arrive while its turning is
            // measured.
            for (auto& c : m->AllCustomers)
                if (c->phase() == CustomerController::Phase::Street && c->agent && c->agent->hasPath() &&
                    glm::distance(c->transform()->position(), c->LastPos) > 3.f)
                    walker = c.get();
            return walker != nullptr;
        },
        60.0));
    for (float rotSpeed : {3.f, 12.f}) {
        SCOPED_TRACE(rotSpeed);
        // Two speeds are tried because a fixed turning rate could match one of them by chance but
        // not both.
        walker->rotSpeed = rotSpeed;
        engine::Transform* t = walker->transform();
        engine::Vector3 to = walker->agent->steeringTarget() - t->position();
        // Height is dropped so that the wanted rotation is a turn about the vertical axis only.
        to.y = 0.f;
        ASSERT_GT(glm::length(to), 0.1f);
        const engine::Quaternion want = engine::math::LookRotation(glm::normalize(to));
        // Facing 90 degrees off its way.
        const engine::Quaternion off =
            want * glm::angleAxis(glm::radians(90.f), engine::Vector3(0.f, 1.f, 0.f));
        t->setRotation(off);
        Frames(1);
        // The angle between two rotations is twice the arccosine of their dot product. The
        // absolute value is needed since q and -q are the same rotation, and the cap at 1 keeps
        // rounding from giving acos an invalid input.
        const float turned =
            glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(off, t->rotation())))));
        // Speed 3 should turn 4.5 degrees in one frame and speed 12 should turn 18. The tolerance
        // leaves room for the customer moving a little during that frame.
        EXPECT_NEAR(turned, 90.f * rotSpeed / 60.f, 1.5f);
    }
}

// The shopping bag hangs from the left hand joint and goes where the hand goes.
TEST_F(CustomersWorld, TheBagHangsFromTheHandJoint) {
    OpenStockedShop(2);
    CustomersManager* m = Manager();
    ASSERT_TRUE(RunUntil([&] { return m->AllCustomers[0]->gameObject()->activeSelf(); }, 10.0));
    CustomerController* c = m->AllCustomers[0].get();
    ASSERT_TRUE(c->handBag && c->bagHand);
    engine::Transform* hand = c->bagHand->transform();
    engine::Transform* bag = c->handBag->transform();
    EXPECT_EQ(hand->gameObject()->name(), "LeftHand");
    EXPECT_EQ(bag->parent(), hand);
    EXPECT_LT(glm::distance(bag->position(), hand->TransformPoint(c->bagOffset)), 1e-4f);
    // Swinging the arm forward carries the bag with the hand.
    engine::Transform* arm = hand->parent()->parent();
    const engine::Vector3 before = bag->position();
    // No frame runs after this, so the bag can follow only through the transform hierarchy and not
    // through a per-frame update.
    arm->setLocalRotation(glm::angleAxis(glm::radians(-80.f), engine::Vector3(1.f, 0.f, 0.f)));
    EXPECT_GT(glm::distance(bag->position(), before), 0.3f);
    EXPECT_LT(glm::distance(bag->position(), hand->TransformPoint(c->bagOffset)), 1e-4f);
}

// Meeting someone, a customer side-steps only to a side point on the walkable mesh.
TEST_F(CustomersWorld, AvoidanceSideStepsOnlyOntoTheMesh) {
    OpenStockedShop(3);
    CustomersManager* m = Manager();
    ASSERT_TRUE(RunUntil([&] { return m->AllCustomers[1]->gameObject()->activeSelf(); }, 10.0));
    CustomerController* self = m->AllCustomers[0].get();
    CustomerController* other = m->AllCustomers[1].get();
    AICollideAvoidance* av = self->aICollideAvoidance.get();
    ASSERT_TRUE(av && av->randomPathPoint.size() == 2u);
    auto* otherBody = other->GetComponent<engine::Collider>();
    ASSERT_TRUE(otherBody);
    int warnings = 0;
    // The sink counts messages of every level. It holds a reference to a local counter, so it must
    // be removed before the test ends; only EXPECT checks stand in between, and those do not
    // return early.
    const int sink = engine::Debug::AddSink([&](engine::Debug::Level, const std::string&) { ++warnings; });
    // Both side points off the mesh (above the roof): no side-step.
    for (auto& p : av->randomPathPoint)
        p->transform()->setPosition(self->transform()->position() + engine::Vector3(0.f, 30.f, 0.f));
    // The trigger is called directly, so the test does not depend on two customers really meeting.
    av->OnTriggerEnter(otherBody);
    EXPECT_FALSE(self->collideWithSomeOne);
    // One of them back beside the customer: it steps there.
    const engine::Vector3 beside = self->transform()->position();
    // The other side point stays 30 units up, so a side-step is possible only if the unusable
    // point is passed over for this one.
    av->randomPathPoint[1]->transform()->setPosition(beside);
    av->OnTriggerEnter(otherBody);
    EXPECT_TRUE(self->collideWithSomeOne);
    EXPECT_LT(glm::distance(self->agent->destination(), beside), 1.f);
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(warnings, 0);
}
