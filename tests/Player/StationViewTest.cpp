/*
 * Sends the view from the player's eyes to a station and back, and checks that body and eyes
 * return to the pose they left. EnterStationView switches the player off and flies the
 * interactions camera to the station; ExitStationView flies it back, and the player is switched on
 * when that flight ends. The tests record the poses before the first entry, since entering again
 * in mid-flight must not replace the pose to return to.
 */
#include "Engine/Render/Camera.h"
#include "PlayerFixture.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares world poses; the angle of the rotation left between the two is in radians, so 1e-4 is
// about 0.006 degrees.
void ExpectSamePose(const engine::Transform* t, const Vector3& p, const Quaternion& r, const char* what) {
    EXPECT_LT(glm::length(t->position() - p), 1e-5f) << what;
    EXPECT_LT(glm::angle(t->rotation() * glm::inverse(r)), 1e-4f) << what;
}

} // namespace

class StationView : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // Somewhere in the shop, looking somewhere: half right and a little down.
        fpc->setEnabled(false);
        body->setPosition({-0.5f, 0.f, 1.2f});
        fpc->setEnabled(true);
        Frame(3);
        // Five looks turn 5 x 7 x 3.6 = 126 degrees right and 5 x 2 x 3.6 = 36 degrees down, so a
        // return to the spawn pose would show.
        for (int i = 0; i < 5; ++i)
            Look(7.f, -2.f);
        Frame(2);
        computer = Marker("ComputerView", {-5.4f, 1.45f, -1.2f}, {35, 180, 0});
        counter = Marker("CounterView", {-3.6f, 1.6f, -3.2f}, {40, 0, 0});
    }
    bool OnlyInteractionsCamera() const {
        return engine::Camera::main() && engine::Camera::main()->transform() == pm->interactionsCamera();
    }
    engine::Transform* computer = nullptr;
    engine::Transform* counter = nullptr;
};

TEST_F(StationView, LeavingReturnsExactlyToWhereThePlayerStoodAndLooked) {
    const Vector3 bodyPos = body->position(), eyesPos = eyes->position();
    const Quaternion bodyRot = body->rotation(), eyesRot = eyes->rotation();

    pm->EnterStationView(computer);
    EXPECT_TRUE(pm->inStationView());
    EXPECT_FALSE(pm->gameObject()->activeSelf());
    EXPECT_FALSE(pm->playerControlsPanel->activeSelf());
    EXPECT_TRUE(OnlyInteractionsCamera());
    // It starts at the player's eyes and moves to the station's view.
    ExpectSamePose(pm->interactionsCamera(), eyesPos, eyesRot, "starts at the eyes");
    Frame(40);
    ExpectSamePose(pm->interactionsCamera(), computer->position(), computer->rotation(), "at the station");

    // Input meant for the station does not move or turn the switched-off player.
    engine::Input::SetVirtualAxis("Vertical", 1.f);
    // These would add 10 x 5 x 3.6 = 180 degrees of yaw if they reached the player; the pose check
    // after the return would show it.
    for (int i = 0; i < 10; ++i)
        Look(5.f, 5.f);
    // Cleared before leaving; a held axis would walk the player off the spot once it is switched
    // on.
    engine::Input::SetVirtualAxis("Vertical", 0.f);

    pm->ExitStationView();
    EXPECT_FALSE(pm->gameObject()->activeSelf()) << "the view flies back first";
    Frame(40);
    EXPECT_FALSE(pm->inStationView());
    EXPECT_TRUE(pm->gameObject()->activeSelf());
    EXPECT_TRUE(pm->playerControlsPanel->activeSelf());
    EXPECT_FALSE(pm->interactionsCameraTransform->activeSelf());
    EXPECT_EQ(engine::Camera::main(), pm->playerCameraComponent.get());
    ExpectSamePose(body, bodyPos, bodyRot, "body");
    ExpectSamePose(eyes, eyesPos, eyesRot, "eyes");

    // Look goes on from there.
    const float yaw = Yaw(), pitch = Pitch();
    Look(1.f, 0.f);
    EXPECT_NEAR(engine::math::DeltaAngle(yaw, Yaw()), 3.6f, 1e-3f);
    EXPECT_NEAR(Pitch(), pitch, 1e-3f);
}

TEST_F(StationView, SwitchingStationsAndLeavingMidFlightStillComesBackExactly) {
    const Vector3 bodyPos = body->position(), eyesPos = eyes->position();
    const Quaternion bodyRot = body->rotation(), eyesRot = eyes->rotation();
    pm->EnterStationView(computer);
    Frame(10);
    pm->EnterStationView(counter); // another station before the first move ended
    Frame(40);
    ExpectSamePose(pm->interactionsCamera(), counter->position(), counter->rotation(),
                   "at the second station");
    pm->ExitStationView();
    Frame(8);
    pm->EnterStationView(computer); // back in before the way out ended
    Frame(40);
    ExpectSamePose(pm->interactionsCamera(), computer->position(), computer->rotation(),
                   "at the first station");
    pm->ExitStationView();
    pm->ExitStationView(); // a second press of the exit button changes nothing
    Frame(40);
    EXPECT_TRUE(pm->gameObject()->activeSelf());
    ExpectSamePose(body, bodyPos, bodyRot, "body");
    ExpectSamePose(eyes, eyesPos, eyesRot, "eyes");
    EXPECT_TRUE(fpc->isActiveAndEnabled());
}

TEST_F(StationView, ATurnAskedForWhileAwayIsThereOnReturnWithControl) {
    engine::Transform* target = Marker("Target", {5.f, 1.f, -4.f});
    pm->EnterStationView(computer);
    Frame(30);
    pm->RotatePlayer(1.f, target, 1.f);
    pm->ExitStationView();
    // Shorter than the one-second turn, so the turn must already be in place on return rather than
    // run its course.
    Frame(40);
    EXPECT_FALSE(pm->playerRotating);
    EXPECT_TRUE(fpc->isActiveAndEnabled());
    Vector3 d = target->position() - body->position();
    d.y = 0.f;
    // A dot product of 0.9999 allows a little under one degree between heading and target.
    EXPECT_GT(glm::dot(glm::normalize(d), body->forward()), 0.9999f);
}
