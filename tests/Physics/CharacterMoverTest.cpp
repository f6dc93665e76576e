/*
 * Moves a capsule-shaped character over floors, ledges, walls and triggers made of boxes, and
 * checks where it ends up and what it reports touching. Tests place it through its transform, then
 * call Move with a displacement for one fixed step and read back position, grounded state and
 * collision flags. Walk pairs each Move with a physics step.
 */
#include "Engine/Physics/CharacterMover.h"
#include "Engine/Physics/Physics.h"
#include "PhysicsFixture.h"

using namespace engine;

class CharacterMoverTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The base call creates the scene that Floor and the player need, so it comes first.
        PhysicsFixture::SetUp();
        Floor();
        auto* g = scene->CreateGameObject("Player");
        g->setLayer(LayerMask::NameToLayer("Player"));
        // The floor's top is at y = 0 and the capsule is 2 high, so its centre rests at y = 1.
        g->transform()->setPosition({0, 1.f, 0});
        mover = g->AddComponent<CharacterMover>();
        mover->setRadius(0.4f);
        mover->setHeight(2.f);
        mover->stepOffset = 0.3f;
    }
    Vector3 pos() const { return mover->transform()->position(); }
    // Walks with the given horizontal speed plus stick-to-ground gravity for n fixed steps.
    void Walk(Vector3 speed, int n) {
        const float dt = Time::fixedDeltaTime();
        for (int i = 0; i < n; ++i) {
            // Move takes a distance, hence the factor dt. The y of speed is ignored in favour of a
            // constant downward push.
            mover->Move(Vector3(speed.x, -5.f, speed.z) * dt);
            Step();
        }
    }
    CharacterMover* mover = nullptr;
};

TEST_F(CharacterMoverTest, FallsToTheFloorAndSticksThere) {
    mover->transform()->setPosition({0, 3.f, 0});
    float vy = 0.f;
    // The cap of 100 rounds ends the loop if the mover never lands; the assertion after it then
    // fails.
    for (int i = 0; i < 100 && !mover->isGrounded(); ++i) {
        vy -= 9.81f * Time::fixedDeltaTime();
        mover->Move({0, vy * Time::fixedDeltaTime(), 0});
    }
    ASSERT_TRUE(mover->isGrounded());
    EXPECT_NEAR(pos().y, 1.f, 0.05f);
    EXPECT_TRUE(mover->collisionFlags() & CharacterMover::Below);
    Walk({0, 0, 0}, 20);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(pos().y, 1.f, 0.05f);
    // Walking off a 0.2 high ledge keeps it on the ground without a hop.
    Box("Ledge", {0, 0.1f, 3}, {4, 0.2f, 2});
    mover->transform()->setPosition({0, 1.2f + mover->skinWidth, 3});
    Walk({0, 0, 0}, 2);
    // 30 steps of 0.02 s at speed 3 cover 1.8, from z = 3 to 4.8, past the ledge's end at z = 4.
    Walk({0, 0, 3}, 30);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(pos().y, 1.f, 0.05f);
}

TEST_F(CharacterMoverTest, WallStopsItAndItSlidesAlongAtAnAngle) {
    Box("Wall", {0, 1, 2}, {10, 2, 0.2f});
    Walk({0, 0, 3}, 60);
    EXPECT_NEAR(pos().z, 2.f - 0.1f - 0.4f, 0.05f);
    EXPECT_TRUE(mover->collisionFlags() & CharacterMover::Sides);
    EXPECT_TRUE(mover->isGrounded());
    const float z = pos().z;
    Walk({2, 0, 2}, 30); // 45 degrees into the wall
    EXPECT_NEAR(pos().z, z, 0.02f);
    // Only the z part is blocked; x keeps its full speed and covers 2 * 0.02 * 30 = 1.2.
    EXPECT_NEAR(pos().x, 2.f * 0.02f * 30, 0.1f);
}

TEST_F(CharacterMoverTest, ClimbsStepsButNotTallBoxes) {
    Box("Step", {0, 0.1f, 2}, {4, 0.2f, 2});
    Box("Crate", {5, 0.5f, 2}, {2, 1.f, 2});
    Walk({0, 0, 2}, 60);
    EXPECT_GT(pos().z, 2.f);
    // The step is 0.2 high, under the stepOffset of 0.3, so the centre rises from 1 to 1.2.
    EXPECT_NEAR(pos().y, 1.2f, 0.05f);
    mover->transform()->setPosition({5, 1, 0});
    Walk({0, 0, 0}, 3);
    Walk({0, 0, 2}, 60);
    // The crate is 1 high and its front face is at z = 1, so the centre stays a radius short of
    // it, at about 0.6.
    EXPECT_LT(pos().z, 1.f - 0.4f + 0.05f);
    EXPECT_NEAR(pos().y, 1.f, 0.05f);
}

TEST_F(CharacterMoverTest, PassesThroughTriggersAndItemsInHand) {
    Box("Zone", {0, 1, 2}, {4, 2, 0.5f}, 0, true);
    Box("CarriedBox", {0, 1, 4}, {4, 2, 0.5f}, LayerMask::NameToLayer("ItemInHand"));
    Walk({0, 0, 3}, 100);
    EXPECT_GT(pos().z, 5.f);
    // Others still see the capsule on its layer.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(pos() + Vector3(0, 0, 3), {0, 0, -1}, 10.f, LayerMask::GetMask({"Player"}), hit));
    EXPECT_EQ(hit.collider(), mover);
}
