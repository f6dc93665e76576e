/*
 * Moves colliders and bodies through trigger volumes and onto a floor, and compares the callbacks
 * that each side received with an exact list. Recorder components turn callbacks into strings, so
 * a missing, repeated or misordered event makes a comparison fail. The fixture supplies one
 * trigger and one kinematic visitor that starts outside it; the tests move things, step the world
 * and then read the logs. Tests that run several variants against the zone's log clear it at the
 * start of each pass.
 */
#include "Engine/Physics/Collision.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/SphereCollider.h"
#include "PhysicsFixture.h"
#include <string>
#include <vector>

using namespace engine;

namespace {
// Records every physics callback its object receives as "Event:OtherName".
class Recorder : public Component {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider* c) override { log.push_back("Enter:" + c->gameObject()->name()); }
    // Stays repeat while an overlap lasts, so they are counted apart and the log stays short
    // enough to compare whole.
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* c) override { log.push_back("Exit:" + c->gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("Hit:" + c.gameObject->name());
        // Each new hit overwrites the count, so it describes the latest one.
        contacts = c.contacts.size();
    }
    void OnCollisionExit(const Collision& c) override { log.push_back("Left:" + c.gameObject->name()); }
    int stays = 0;
    size_t contacts = 0;
};
} // namespace

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger volume at the origin and a kinematic body that will pass through it along X.
    void SetUp() override {
        PhysicsFixture::SetUp();
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zoneLog = zone->AddComponent<Recorder>();
        mover = DynamicBox("Mover", {-3, 0, 0});
        // Kinematic, so gravity leaves it alone and it stays where the test puts it.
        mover->setIsKinematic(true);
        moverLog = mover->gameObject()->AddComponent<Recorder>();
    }
    void MoveTo(float x) {
        // The position is only a request until the step runs, so one call makes one whole move and
        // one round of events.
        mover->MovePosition({x, 0, 0});
        Step();
    }
    // Plain pointers to objects that live in the scene; once a test destroys an object, its
    // pointers must not be used again.
    GameObject* zone = nullptr;
    Recorder* zoneLog = nullptr;
    Rigidbody* mover = nullptr;
    Recorder* moverLog = nullptr;
};

TEST_F(TriggerTest, PassingThroughReportsEnterAndExitOnceToBothObjects) {
    for (float x = -3.f; x <= 3.f; x += 0.25f)
        MoveTo(x);
    // Further steps with nothing moving would bring out a late or repeated event.
    Step(5);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));
    EXPECT_EQ(moverLog->log, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
    // The mover's centre lies within the zone at nine positions, -1 to 1 in steps of 0.25, so
    // asking for more than five stays leaves room for the entering step.
    EXPECT_GT(zoneLog->stays, 5);
    EXPECT_EQ(zoneLog->stays, moverLog->stays);
}

TEST_F(TriggerTest, DestroyedOrDisabledInsideGivesTheSurvivorOneExit) {
    MoveTo(0.f);
    ASSERT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Mover"}));
    // Recorder reads the leaving object's name, so the exit has to be delivered while that object
    // can still be read.
    scene->Destroy(mover->gameObject());
    Step(3);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));

    // A second visitor; this time the trigger itself is switched off, then on again.
    auto* ball = scene->CreateGameObject("Ball");
    ball->AddComponent<SphereCollider>()->setRadius(0.3f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    auto* ballLog = ball->AddComponent<Recorder>();
    Step();
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"Enter:Zone"}));
    zone->SetActive(false);
    // Checked before any step: switching the trigger off has to deliver the exit within SetActive
    // itself.
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
    Step(3);
    EXPECT_EQ(ballLog->log.size(), 2u);
    // The ball has not moved, yet the zone coming back counts as a fresh enter.
    zone->SetActive(true);
    Step();
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"Enter:Zone", "Exit:Zone", "Enter:Zone"}));
}

TEST_F(TriggerTest, LayerRulesAndStaticPairsKeepTriggersQuiet) {
    // Items in hand do not touch the player's layer: a trigger on "Player" ignores them.
    const int player = LayerMask::NameToLayer("Player"), hand = LayerMask::NameToLayer("ItemInHand");
    zone->setLayer(player);
    mover->gameObject()->setLayer(hand);
    MoveTo(0.f);
    Step(2);
    EXPECT_TRUE(zoneLog->log.empty());
    // The mover stays where it is; the layer change alone has to make the existing overlap count.
    mover->gameObject()->setLayer(0);
    Step();
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Mover"}));
    // A static collider inside a static trigger is not a visitor.
    Box("Shelf", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, player);
    Step(2);
    EXPECT_EQ(zoneLog->log.size(), 1u);
}

TEST_F(TriggerTest, CallbackThatDisablesTheOtherSideIsSafe) {
    struct Disabler : Component {
        void OnTriggerEnter(Collider* c) override { c->gameObject()->SetActive(false); }
    };
    zone->AddComponent<Disabler>();
    MoveTo(0.f);
    Step(2);
    // The zone gets an exit for the object it switched off, while the mover, inactive by then,
    // records the enter alone.
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));
    EXPECT_EQ(moverLog->log, (std::vector<std::string>{"Enter:Zone"}));
}

TEST_F(TriggerTest, DynamicBoxLandingReportsCollisionEnterAndLeaving) {
    auto* floor = Floor();
    auto* floorLog = floor->AddComponent<Recorder>();
    auto* rb = DynamicBox("Crate", {4, 1, 4});
    auto* crateLog = rb->gameObject()->AddComponent<Recorder>();
    Step(60);
    EXPECT_EQ(floorLog->log, (std::vector<std::string>{"Hit:Crate"}));
    EXPECT_EQ(crateLog->log, (std::vector<std::string>{"Hit:Floor"}));
    EXPECT_GT(crateLog->contacts, 0u);
    // Without gravity the crate rises at 3 units a second, about 1.2 units in 20 steps, so it
    // leaves the floor and does not come back to add a second hit.
    rb->setUseGravity(false);
    rb->setVelocity({0, 3, 0});
    Step(20);
    EXPECT_EQ(crateLog->log, (std::vector<std::string>{"Hit:Floor", "Left:Floor"}));
}

TEST_F(TriggerTest, ColliderMovedByCodeWithoutABodyEntersAndExitsOnce) {
    // Moved directly, and moved as the child of a moving parent.
    for (const bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "via parent" : "direct");
        auto* walker = Box("Walker", {-3, 0, 0}, {0.4f, 1.f, 0.4f});
        auto* log = walker->AddComponent<Recorder>();
        Transform* moved = walker->transform();
        if (viaParent) {
            auto* parent = scene->CreateGameObject("Parent");
            // The parent is put at the walker's position before the two are joined, so the same x
            // values drive both variants.
            parent->transform()->setPosition({-3, 0, 0});
            walker->transform()->SetParent(parent->transform());
            moved = parent->transform();
        }
        zoneLog->log.clear();
        Step();
        for (float x = -3.f; x <= 3.f; x += 0.25f) {
            moved->setPosition({x, 0, 0});
            Step();
        }
        Step(3);
        // The collider still counts as moving after three steps at rest.
        EXPECT_TRUE(walker->GetComponent<Collider>()->isMoving());
        EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Walker", "Exit:Walker"}));
        EXPECT_EQ(log->log, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
        scene->Destroy(moved->gameObject());
        Step();
    }
}

TEST_F(TriggerTest, ColliderMarkedMovingInsideATriggerEntersWithoutMoving) {
    auto* guest = Box("Guest", {0.5f, 0, 0}, {0.4f, 1.f, 0.4f});
    Step(2);
    EXPECT_TRUE(zoneLog->log.empty()); // static: not a visitor
    // No pose changes here; the mark alone turns the static collider into a visitor.
    guest->GetComponent<Collider>()->MarkMoving();
    Step(2);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Guest"}));
}

TEST_F(TriggerTest, SeveralShapesOfOneVisitorEnterAndExitOnce) {
    // A kinematic body of three boxes, and an object of three boxes moved without a body.
    for (const bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "body" : "no body");
        auto* g = scene->CreateGameObject("Cart");
        g->transform()->setPosition({-4, 0, 0});
        // The boxes reach 0.85 to either side of the cart. The leading one meets the zone's edge
        // at x = -1.85 and the trailing one clears the far edge at x = 1.85. In between, boxes
        // enter and leave at different steps, but only the first one in and the last one out may
        // be reported.
        for (float dx : {-0.6f, 0.f, 0.6f}) {
            auto* b = g->AddComponent<BoxCollider>();
            b->setSize({0.5f, 0.5f, 0.5f});
            b->setCenter({dx, 0, 0});
        }
        Rigidbody* body = nullptr;
        if (withBody) {
            body = g->AddComponent<Rigidbody>();
            body->setIsKinematic(true);
        }
        auto* log = g->AddComponent<Recorder>();
        zoneLog->log.clear();
        Step();
        // Adding 0.2 gathers rounding error, but whether the last x is about 3.8 or 4, the cart is
        // well past the zone.
        for (float x = -4.f; x <= 4.f; x += 0.2f) {
            if (body)
                body->MovePosition({x, 0, 0});
            else
                g->transform()->setPosition({x, 0, 0});
            Step();
        }
        Step(3);
        EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Cart", "Exit:Cart"}));
        EXPECT_EQ(log->log, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
        scene->Destroy(g);
        Step();
    }
}

TEST_F(TriggerTest, StaticCollidersAreNotReposedEachStep) {
    // A grid of ten columns and five rows: the remainder gives x and the integer division gives
    // the row, so shelf 23 stands at x = 3, z = 7.
    for (int i = 0; i < 50; ++i)
        Box("Shelf", {static_cast<float>(i % 10), 0, 5.f + static_cast<float>(i / 10)}, {0.5f, 0.5f, 0.5f});
    auto* parent = scene->CreateGameObject("Rack");
    Box("Tray", {0, 0, -5}, {0.5f, 0.1f, 0.5f})->transform()->SetParent(parent->transform());
    // Lets any writes for the newly made objects finish before the count is taken, since the
    // checks below look only at the difference.
    Step(2);
    auto& world = PhysicsWorld::Get();
    const long long before = world.poseWrites();
    Step(30);
    // Re-posing just the fifty shelves on each of the 30 steps would have added 1500 writes.
    EXPECT_EQ(world.poseWrites(), before);
    // Moving the parent re-poses the child's collider once, and only that one.
    parent->transform()->setPosition({0, 0, 1});
    Step(5);
    EXPECT_EQ(world.poseWrites(), before + 1);
    // Setting a transform to where it already is writes nothing.
    parent->transform()->setPosition({0, 0, 1});
    Step();
    EXPECT_EQ(world.poseWrites(), before + 1);
}

TEST_F(TriggerTest, BodyOfSeveralChildShapesPassingThroughEntersAndExitsOnce) {
    // A cart whose three boxes are child objects of its body: pushed through kinematically, and
    // falling through a tall zone under gravity.
    auto* tower = Box("Shaft", {10, 0, 0}, {2, 6, 2}, 0, true);
    auto* towerLog = tower->AddComponent<Recorder>();
    for (const bool falling : {false, true}) {
        SCOPED_TRACE(falling ? "falling" : "pushed");
        auto* cart = scene->CreateGameObject("Cart");
        cart->transform()->setPosition(falling ? Vector3{10, 5, 0} : Vector3{-4, 0, 0});
        std::vector<Recorder*> partLogs;
        for (float dx : {-0.6f, 0.f, 0.6f}) {
            auto* part = scene->CreateGameObject("Part");
            part->transform()->SetParent(cart->transform());
            // Set after the parent, so that the offset is measured from the cart wherever it
            // starts.
            part->transform()->setLocalPosition({dx, 0, 0});
            part->AddComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
            partLogs.push_back(part->AddComponent<Recorder>());
        }
        auto* body = cart->AddComponent<Rigidbody>();
        body->setIsKinematic(!falling);
        auto* cartLog = cart->AddComponent<Recorder>();
        // Each variant passes through a different trigger, so the log to check is chosen with it.
        Recorder* zoneSide = falling ? towerLog : zoneLog;
        zoneSide->log.clear();
        Step();
        if (falling) {
            Step(90); // about 15 m of fall: through the 6 m shaft and out below
            EXPECT_LT(cart->transform()->position().y, -4.f);
        } else {
            for (float x = -4.f; x <= 4.f; x += 0.2f) {
                body->MovePosition({x, 0, 0});
                Step();
            }
            Step(3);
        }
        // The trigger is handed the child's collider, so it records the name of the part and not
        // that of the cart.
        EXPECT_EQ(zoneSide->log, (std::vector<std::string>{"Enter:Part", "Exit:Part"}));
        // The body's own object hears it once, as does the shape that touched first.
        const std::string zoneName = falling ? "Shaft" : "Zone";
        EXPECT_EQ(cartLog->log, (std::vector<std::string>{"Enter:" + zoneName, "Exit:" + zoneName}));
        // Which part touches first is left open: in the fall all three reach the shaft at the same
        // height. The test therefore counts the parts that were told and asks for exactly one,
        // with the same events as the cart.
        int partsTold = 0;
        for (Recorder* p : partLogs)
            if (!p->log.empty()) {
                ++partsTold;
                EXPECT_EQ(p->log, cartLog->log);
            }
        EXPECT_EQ(partsTold, 1);
        scene->Destroy(cart);
        Step();
    }
}

TEST_F(TriggerTest, AnObjectsOwnTriggerIgnoresItsOtherColliders) {
    // A solid box and a trigger sphere on one object moved by code, and on one kinematic body.
    for (const bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "body" : "no body");
        auto* g = Box("Crate", {0, 0, 6}, {0.5f, 0.5f, 0.5f});
        auto* sensor = g->AddComponent<SphereCollider>();
        // The box's corners are about 0.43 from its centre, so the sphere of 0.6 holds all of it
        // and a pairing of the two would show at once.
        sensor->setRadius(0.6f);
        sensor->setIsTrigger(true);
        if (withBody) g->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* log = g->AddComponent<Recorder>();
        for (int i = 0; i < 5; ++i) {
            g->transform()->setPosition({0.1f * static_cast<float>(i), 0, 6});
            Step();
        }
        EXPECT_TRUE(log->log.empty());
        // Stays never reach the log, so an empty log alone would not rule them out.
        EXPECT_EQ(log->stays, 0);
        scene->Destroy(g);
        Step();
    }
}

TEST_F(TriggerTest, MovingTriggerThroughAnotherTriggerEntersAndExitsOnce) {
    auto* probe = Box("Probe", {-3, 0, 0.7f}, {0.5f, 0.5f, 0.5f}, 0, true); // clear of the mover
    auto* probeLog = probe->AddComponent<Recorder>();
    for (float x = -3.f; x <= 3.f; x += 0.25f) {
        probe->transform()->setPosition({x, 0, 0.7f});
        Step();
    }
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Probe", "Exit:Probe"}));
    EXPECT_EQ(probeLog->log, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
}

TEST_F(TriggerTest, AVisitorSwitchedOffByAnEarlierCallbackGetsNoLaterEvents) {
    // Two overlapping zones entered in the same step; whichever hears it first switches the mover off.
    struct Disabler : Component {
        void OnTriggerEnter(Collider* c) override { c->gameObject()->SetActive(false); }
    };
    // Spans x from -0.8 to 1.2, so a mover at the origin is inside both zones after a single step.
    auto* second = Box("Second", {0.2f, 0, 0}, {2, 2, 2}, 0, true);
    auto* secondLog = second->AddComponent<Recorder>();
    zone->AddComponent<Disabler>();
    second->AddComponent<Disabler>();
    MoveTo(0.f);
    Step(2);
    // One of the two logs should be empty, so joining them gives the same list whichever zone was
    // served first.
    std::vector<std::string> heard = zoneLog->log;
    heard.insert(heard.end(), secondLog->log.begin(), secondLog->log.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));
    EXPECT_EQ(moverLog->log.size(), 1u) << "the mover heard only the first zone";
}

TEST_F(TriggerTest, ACallbackThatEndsTheSceneOrTheWorldStopsTheRemainingEvents) {
    for (const bool resetWorld : {false, true}) {
        SCOPED_TRACE(resetWorld ? "world reset" : "scene destroyed");
        struct Ender : Component {
            engine::Scene* scene = nullptr;
            bool resetWorld = false;
            // Points to a counter in the test body, because the component may be destroyed by its
            // own callback and could not be asked afterwards.
            int* enters = nullptr;
            void OnTriggerEnter(Collider*) override {
                // Counted before anything ends, and no member is touched after the call that may
                // destroy this component.
                ++*enters;
                if (resetWorld)
                    PhysicsWorld::Reset();
                else
                    scene->DestroyAll();
            }
        };
        // The first pass destroyed the zone and the mover along with the rest of the scene, so the
        // fixture is built anew for the second.
        if (resetWorld) SetUp();
        int enters = 0;
        auto* ender = zone->AddComponent<Ender>();
        ender->scene = scene.get();
        ender->resetWorld = resetWorld;
        ender->enters = &enters;
        auto* other = DynamicBox("Other", {-3, 0.5f, 0});
        other->setIsKinematic(true);
        Step();
        // MoveTo would step after the first request and let the mover enter alone; requesting both
        // moves before one step puts two enters in the same round.
        mover->MovePosition({0, 0, 0});
        other->MovePosition({0, 0.5f, 0});
        Step(); // both enter in this step; the first callback ends everything
        EXPECT_EQ(enters, 1);
        Step(2);
        EXPECT_EQ(enters, 1);
    }
}

TEST_F(TriggerTest, ABodyTurnedKinematicOnTheFloorLeavesIt) {
    // Kinematic bodies and static colliders do not collide: the contact of a resting crate ends.
    auto* floorLog = Floor()->AddComponent<Recorder>();
    auto* rb = DynamicBox("Crate", {4, 1, 4});
    Step(60);
    ASSERT_EQ(floorLog->log, (std::vector<std::string>{"Hit:Crate"}));
    // The crate does not move away, so the exit has to come from the switch itself.
    rb->setIsKinematic(true);
    Step(2);
    EXPECT_EQ(floorLog->log, (std::vector<std::string>{"Hit:Crate", "Left:Crate"}));
}

TEST_F(TriggerTest, AVisitorThatLosesOneOfItsShapesInsideStaysInside) {
    // The shape the zone was told about is switched off while the others are still inside.
    for (const bool childShapes : {false, true}) {
        SCOPED_TRACE(childShapes ? "child shapes" : "shapes on the body");
        auto* cart = scene->CreateGameObject("Cart");
        cart->transform()->setPosition({0, 0, 0});
        std::vector<BoxCollider*> shapes;
        for (float dx : {-0.3f, 0.f, 0.3f}) {
            GameObject* holder = cart;
            if (childShapes) {
                // Named like its parent, so the expected log is the same whichever object's shape
                // is reported.
                holder = scene->CreateGameObject("Cart");
                holder->transform()->SetParent(cart->transform());
                holder->transform()->setLocalPosition({dx, 0, 0});
            }
            auto* b = holder->AddComponent<BoxCollider>();
            b->setSize({0.3f, 0.3f, 0.3f});
            // The offset goes either into the child's position or into the box's centre; applying
            // both would double it.
            if (!childShapes) b->setCenter({dx, 0, 0});
            shapes.push_back(b);
        }
        auto* body = cart->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        zoneLog->log.clear();
        Step(2);
        ASSERT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Cart"}));
        // Switching the shapes off one by one is sure to hit the reported one at some point,
        // wherever it is in the list. Until the last is gone, neither an exit nor a second enter
        // may appear.
        for (BoxCollider* b : shapes) {
            b->setEnabled(false);
            Step(2);
            if (b != shapes.back()) {
                EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Cart"}));
            }
        }
        // The last shape gone: the cart has left.
        EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Cart", "Exit:Cart"}));
        scene->Destroy(cart);
        Step();
    }
}
