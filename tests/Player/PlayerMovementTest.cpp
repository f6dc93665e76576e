/*
 * Walks the player's body with virtual axes and the on-screen stick and checks where it comes to
 * rest and how far it gets. Heights are measured at the body's feet, with the floor at y = 0,
 * while wall distances are measured from the capsule's centre. Sixty frames make one second of
 * walking. A virtual axis keeps its value until it is set again, so the walks driven by one return
 * it to zero before measuring.
 */
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterMover.h"
#include "Engine/UI/TouchJoystick.h"
#include "PlayerFixture.h"

using engine::Input;
using engine::Vector3;

namespace {

// Distance over the ground; height is left out so settling on the floor does not count as walking.
float FlatDist(const Vector3& a, const Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

} // namespace

TEST_F(PlayerWorld, SpawnsStandingOnTheFloorInsideTheEntrance) {
    EXPECT_NEAR(body->position().y, 0.f, 0.03f);
    EXPECT_NEAR(body->position().x, 1.6f, 0.01f);
    EXPECT_NEAR(body->position().z, 5.8f, 0.01f);
    EXPECT_NEAR(Yaw(), 180.f, 0.01f);
    EXPECT_TRUE(pm->GetComponent<engine::CharacterMover>()->isGrounded());
    EXPECT_NEAR(eyes->position().y, 1.6f, 0.05f);
}

TEST_F(PlayerWorld, StandingStillTheBodyFollowsItsGroundAndALift) {
    const Vector3 spot = body->position();
    engine::GameObject* crate = engine::SceneManager::activeScene()->CreateGameObject("Crate");
    // Centred 0.125 above the floor and 0.25 high, the crate rests on the floor with its top at
    // 0.25, the height expected of the body below.
    crate->transform()->setPosition(spot + Vector3(0.f, 0.125f, 0.f));
    crate->AddComponent<engine::BoxCollider>()->setSize({1.f, 0.25f, 1.f});
    // Starts 0.05 above the crate, so the body has to settle onto it rather than be pushed out of
    // it.
    body->setPosition(spot + Vector3(0.f, 0.3f, 0.f));
    Frame(60);
    EXPECT_NEAR(body->position().y, 0.25f, 0.03f);

    // Lifted while it stands still: it comes down at once.
    const float lifted = body->position().y + 0.5f;
    body->setPosition({spot.x, lifted, spot.z});
    Frame(3);
    EXPECT_LT(body->position().y, lifted - 0.01f);
    Frame(60);
    EXPECT_NEAR(body->position().y, 0.25f, 0.03f);

    // Its ground taken away: it drops to the floor.
    engine::Destroy(crate);
    Frame(60);
    EXPECT_NEAR(body->position().y, 0.f, 0.03f);
}

TEST_F(PlayerWorld, WalkingIntoSolidStopsAtItsSurface) {
    // From the spawn point, held forward for 6 s: each heading ends against one surface.
    struct Case {
        const char* what;
        float yaw;
        int axis;     // 0 = x, 2 = z
        float stopAt; // where the capsule's centre must come to rest (radius 0.3 from the face)
        Vector3 from;
    } cases[] = {
        {"west wall", 270.f, 0, -7.0f + 0.3f, {1.6f, 0.f, 4.8f}},
        {"kerb edge, out of the door", 0.f, 2, 11.0f - 0.3f, {1.6f, 0.f, 4.8f}},
        {"growth partition", 90.f, 0, 6.86f - 0.3f, {1.6f, 0.f, -3.f}},
        {"back wall", 180.f, 2, -7.0f + 0.3f, {1.6f, 0.f, 4.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fpc->setEnabled(false);
        body->setPosition(c.from);
        fpc->setEnabled(true);
        Face(c.yaw);
        Input::SetVirtualAxis("Vertical", 1.f);
        Frame(360);
        Input::SetVirtualAxis("Vertical", 0.f);
        const Vector3 p = body->position();
        // The axis number indexes the vector: for the west wall x must end near -7.0 + 0.3 = -6.7,
        // and the drift check then holds z to its starting 4.8.
        EXPECT_NEAR(p[c.axis], c.stopAt, 0.06f);
        EXPECT_NEAR(p.y, 0.f, 0.05f) << "stays on the floor";
        EXPECT_NEAR(c.axis == 0 ? p.z : p.x, c.axis == 0 ? c.from.z : c.from.x, 0.05f)
            << "no drift along the wall";
    }
}

TEST_F(PlayerWorld, StickDeflectionSetsTheSpeedAndDiagonalsAreNoFaster) {
    const float speed = fpc->speed();
    ASSERT_GT(speed, 0.5f);
    struct Case {
        // The share is the length of the stick vector, capped at 1: (0.3, 0.4) gives 0.5, while
        // (1, 1) has length 1.41 and still walks at full speed.
        float h, v, share;
    } cases[] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {-1, -1, 1}, {0.5f, 0, 0.5f}, {0.3f, 0.4f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
        fpc->setEnabled(false);
        body->setPosition({1.6f, 0.f, 2.5f}); // open floor in the middle of the shop
        fpc->setEnabled(true);
        Frame(5);
        const Vector3 start = body->position();
        Input::SetVirtualAxis("Horizontal", c.h);
        Input::SetVirtualAxis("Vertical", c.v);
        Frame(60);
        Input::SetVirtualAxis("Horizontal", 0.f);
        Input::SetVirtualAxis("Vertical", 0.f);
        // One second has passed, so the distance covered equals the speed; the tolerance is 6 % of
        // full speed.
        EXPECT_NEAR(FlatDist(body->position(), start), speed * c.share, 0.06f * speed);
    }
}

TEST_F(PlayerWorld, OnScreenStickWalksTheWayTheBodyFaces) {
    SkipTutorial();
    auto* stick = engine::UISystem::Find<engine::TouchJoystick>("PlayerControls/Joystick");
    ASSERT_TRUE(stick);
    ASSERT_EQ(pm->JoyStick.get(), stick->gameObject());
    const engine::Vector2 centre = engine::UISystem::ScreenPointOf(stick->gameObject());
    const Vector3 start = body->position();
    Frame(1, [&] { Input::InjectTouchBegin(3, centre); });
    Frame(1, [&] { Input::InjectTouchMove(3, centre + engine::Vector2(0.f, 200.f)); }); // full push up
    Frame(60);
    EXPECT_NEAR(stick->value().y, 1.f, 1e-3f);
    Frame(1, [&] { Input::InjectTouchEnd(3); });
    // Gives the released stick time to return the axis to zero before it is checked.
    Frame(2);
    // Facing -Z from the spawn: forward is towards the back of the shop.
    EXPECT_LT(body->position().z, start.z - 0.8f * fpc->speed());
    EXPECT_NEAR(body->position().x, start.x, 0.02f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}
