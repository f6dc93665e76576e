/*
 * Builds boxes in a physics world, advances it in fixed steps and checks what has become of their
 * transforms, velocities and sleep state. Forces and kinematic moves are requested first and show
 * up as motion in the next step, so the checks on motion come after stepping. The expected numbers
 * rest on steps of 0.02 seconds and bodies without noticeable damping. The last test drives the
 * world from the player loop instead of stepping it directly.
 */
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Physics/Physics.h"
#include "PhysicsFixture.h"

using namespace engine;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloorAndSleeps) {
    Floor();
    auto* rb = DynamicBox("Pizza", {0, 2, 0});
    // The tilt keeps the box from landing flat, so it has to topple and settle before it can
    // sleep.
    rb->transform()->setEulerAngles({10, 20, 5});
    EXPECT_FALSE(rb->IsSleeping());
    int steps = 0;
    // The cap of 600 steps, 12 simulated seconds, turns a body that never sleeps into a failure
    // instead of a hang.
    while (!rb->IsSleeping() && steps < 600) {
        Step();
        ++steps;
    }
    ASSERT_TRUE(rb->IsSleeping()) << "still moving after " << steps << " steps";
    EXPECT_NEAR(rb->transform()->position().y, 0.25f, 0.03f);
    EXPECT_LT(glm::length(rb->velocity()), 0.2f);
    // The transform is where the body is, and a push wakes it.
    EXPECT_NEAR(glm::distance(rb->transform()->position(), rb->position()), 0.f, 1e-4f);
    rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Step(5);
    EXPECT_GT(rb->transform()->position().z, 0.1f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    Physics::setGravity({0, 0, 0});
    // With steps of 0.02 the expected speeds are 0.1, 0.2, 5 and 10: Force and Impulse divide by
    // the mass, Force and Acceleration scale with the step time.
    struct Case {
        ForceMode mode;
        float expected; // speed after one step for a push of 10 on mass 2
    } cases[] = {
        {ForceMode::Force, 10.f * 0.02f / 2.f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    // Earlier boxes stay in the world, so each new one starts 5 units further along x to keep
    // clear of them.
    float x = 0.f;
    for (auto& c : cases) {
        auto* rb = DynamicBox("B", {x, 0, 0});
        x += 5.f;
        rb->setMass(2.f);
        rb->AddForce({0, 0, 10}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().z, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // A force lasts one step only.
        Step();
        EXPECT_NEAR(rb->velocity().z, c.expected, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, KinematicSwitchAtRunTime) {
    Floor();
    auto* rb = DynamicBox("Held", {0, 3, 0});
    rb->setIsKinematic(true);
    Step(30);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 3.f); // no gravity while kinematic
    EXPECT_FALSE(rb->IsSleeping());
    // Kinematic bodies follow their transform and MovePosition, and push the world's view along.
    rb->MovePosition({2, 3, 0});
    Step();
    EXPECT_FLOAT_EQ(rb->transform()->position().x, 2.f);
    RaycastHit hit;
    // The box hangs above the floor, so the ray meets it first, provided that queries already see
    // the moved pose.
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, 20.f, -1, hit));
    EXPECT_EQ(hit.rigidbody(), rb);
    // Dynamic again: a throw right after the switch takes effect, and it falls.
    rb->setIsKinematic(false);
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Step(60);
    EXPECT_LT(rb->transform()->position().y, 1.f);
    EXPECT_GT(rb->transform()->position().z, 0.5f);
}

TEST_F(RigidbodyTest, GravityOffAndFrozenRotation) {
    auto* floating = DynamicBox("Float", {0, 5, 0});
    floating->setUseGravity(false);
    auto* spun = DynamicBox("Spun", {5, 5, 0});
    spun->setUseGravity(false);
    spun->setFreezeRotation(true);
    spun->AddTorque({0, 50, 0}, ForceMode::Impulse);
    Step(20);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 5.f);
    EXPECT_NEAR(glm::length(spun->angularVelocity()), 0.f, 1e-5f);
}

TEST_F(RigidbodyTest, TeleportingTheTransformMovesTheBody) {
    Floor();
    auto* rb = DynamicBox("B", {0, 0.25f, 0});
    Step(100);
    rb->transform()->setPosition({4, 0.25f, 4});
    Step();
    EXPECT_NEAR(rb->position().x, 4.f, 1e-3f);
    EXPECT_NEAR(rb->transform()->position().z, 4.f, 1e-3f);
}

TEST_F(RigidbodyTest, InstalledWorldStepsWithThePlayerLoop) {
    PlayerLoop::Reset();
    PhysicsWorld::Install();
    PhysicsWorld::Install(); // once only, however often it is installed
    auto* rb = DynamicBox("Falling", {0, 10, 0});
    // If the second install counted, the world would step ten times and reach about -1.96 instead
    // of -0.981.
    PlayerLoop::RunFrame(0.1); // five fixed steps
    const float v = rb->velocity().y;
    EXPECT_NEAR(v, -9.81f * 0.1f, 0.01f);
    EXPECT_LT(rb->transform()->position().y, 10.f);
    PlayerLoop::Reset();
}
