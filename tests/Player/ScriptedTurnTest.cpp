/*
 * Checks turns that PlayerManager makes on the player's behalf: RotatePlayer brings the body round
 * to a target and pitches the eyes towards a point near it. While a turn runs, playerRotating is
 * set and the controller is disabled; at the end the controller takes over from the turned pose.
 * The tests also replace a turn with a later one, cut it off, give it an unusable duration and aim
 * it at the world origin.
 */
#include "Engine/Core/Template.h"
#include "PlayerFixture.h"
#include <cmath>

using engine::Vector3;

namespace {

// Degrees between the body's heading and the horizontal direction to `target`.
float HeadingError(const engine::Transform* body, const Vector3& target) {
    Vector3 d = target - body->position();
    d.y = 0.f;
    Vector3 f = body->forward();
    f.y = 0.f;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(d), glm::normalize(f)), -1.f, 1.f)));
}

} // namespace

// Adds two targets to the player's world: from the spawn, which faces -Z, one needs a half turn
// and the other, at the same z, a quarter turn.
class ScriptedTurn : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        pm->LookAnim = engine::Ease::InOutSine;
        // Behind the player (who faces -Z), out on the street, below eye height.
        behind = Marker("Behind", {1.6f, 0.9f, 9.5f});
        left = Marker("Left", {-5.f, 1.6f, 5.8f});
    }
    bool ControlOn() const { return fpc->isActiveAndEnabled() && !pm->playerRotating; }
    engine::Transform* behind = nullptr;
    engine::Transform* left = nullptr;
};

TEST_F(ScriptedTurn, TurnsToFaceTheTargetInItsDurationThenLookGoesOnFromThere) {
    pm->RotatePlayer(1.f, behind, 1.f);
    EXPECT_TRUE(pm->playerRotating);
    EXPECT_FALSE(fpc->enabled());
    Frame(54); // 0.9 s of the turn has run
    EXPECT_TRUE(pm->playerRotating);
    // InOutSine has covered (1 - cos(0.9 pi)) / 2, about 0.976, of the half turn by now, so some 4
    // degrees should be left.
    EXPECT_GT(HeadingError(body, behind->position()), 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return !pm->playerRotating; }, 10));
    EXPECT_TRUE(fpc->enabled());
    EXPECT_LT(HeadingError(body, behind->position()), 0.01f);
    // The view aims 0.2 m below the target (upward 1).
    const Vector3 aim = behind->position() - Vector3(0, 0.2f, 0);
    const Vector3 d = aim - eyes->position();
    // Positive pitch looks down, hence -d.y. The aim is at height 0.7 and the eyes at about 1.6,
    // some 3.7 m away, which gives roughly 14 degrees.
    const float want = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    EXPECT_NEAR(Pitch(), want, 0.05f);

    const float yaw = Yaw(), pitch = Pitch();
    Frame(3);
    EXPECT_NEAR(Yaw(), yaw, 1e-3f) << "the controller keeps the turned pose";
    EXPECT_NEAR(Pitch(), pitch, 1e-3f);
    Look(1.f, 0.f);
    // The heading is near 0 here, so a plain difference could jump by 360 degrees; DeltaAngle
    // takes the short way round.
    EXPECT_NEAR(engine::math::DeltaAngle(yaw, Yaw()), 3.6f, 1e-3f);
    EXPECT_NEAR(Pitch(), pitch, 1e-3f);
}

TEST_F(ScriptedTurn, TheLastTurnWinsAndControlWaitsForIt) {
    // Second turn started half a second into the first, ending before and after it.
    struct Case {
        const char* what;
        float first, second;
    } cases[] = {{"second ends first", 2.f, 0.5f}, {"second ends last", 1.f, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Face(180.f);
        pm->RotatePlayer(c.first, behind, 1.f);
        Frame(30);
        pm->RotatePlayer(c.second, left, 1.f);
        // Half a second makes 30 frames. The loop below stops two short of the end to leave room
        // for rounding, then up to 6 more frames may bring control back.
        const int secondEnds = static_cast<int>(std::ceil(c.second * 60.f));
        for (int i = 0; i < secondEnds - 2; ++i) {
            Frame();
            ASSERT_TRUE(pm->playerRotating) << "frame " << i;
            ASSERT_FALSE(fpc->enabled()) << "the first turn gave control back at frame " << i;
        }
        ASSERT_TRUE(FramesUntil([&] { return ControlOn(); }, 6));
        EXPECT_LT(HeadingError(body, left->position()), 0.05f);
        Frame(150); // past the end of the first turn
        EXPECT_LT(HeadingError(body, left->position()), 0.05f) << "the stopped turn does not pull back";
        EXPECT_TRUE(ControlOn());
    }
}

TEST_F(ScriptedTurn, ATurnCutOffGivesControlBack) {
    struct Case {
        const char* what;
        std::function<void(PlayerManager*)> cut, undo;
    } cases[] = {
        {"player switched off", [](PlayerManager* p) { p->gameObject()->SetActive(false); },
         [](PlayerManager* p) { p->gameObject()->SetActive(true); }},
        {"manager disabled", [](PlayerManager* p) { p->setEnabled(false); },
         [](PlayerManager* p) { p->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Face(180.f);
        pm->RotatePlayer(1.f, behind, 1.f);
        Frame(20);
        ASSERT_TRUE(pm->playerRotating);
        c.cut(pm);
        Frame(2);
        EXPECT_FALSE(pm->playerRotating);
        c.undo(pm);
        Frame(1);
        EXPECT_TRUE(ControlOn());
        const float yaw = Yaw();
        // Twenty of the turn's 60 frames had run, so 60 more outlast the 40 it had left.
        Frame(60);
        EXPECT_NEAR(Yaw(), yaw, 1e-3f) << "the stopped turn stays stopped";
        Look(1.f, 0.f);
        EXPECT_NEAR(engine::math::DeltaAngle(yaw, Yaw()), 3.6f, 1e-3f) << "look works again";
    }
}

TEST_F(ScriptedTurn, RemovingTheManagerMidTurnLeavesControlOn) {
    pm->RotatePlayer(1.f, behind, 1.f);
    Frame(20);
    engine::Destroy(pm);
    Frame(2);
    // ControlOn reads pm, which is destroyed by now, so the controller is asked directly.
    EXPECT_TRUE(fpc->isActiveAndEnabled());
    const float yaw = Yaw();
    Look(1.f, 0.f);
    EXPECT_NEAR(engine::math::DeltaAngle(yaw, Yaw()), 3.6f, 1e-3f);
}

TEST_F(ScriptedTurn, NoDurationFacesTheTargetAtOnce) {
    // Zero, negative, NaN and infinite durations are handled alike: the pose is set inside the
    // call, without a frame in between.
    for (float duration : {0.f, -1.f, std::nanf(""), INFINITY}) {
        SCOPED_TRACE(duration);
        Face(180.f);
        pm->RotatePlayer(duration, behind, -1.4f);
        EXPECT_FALSE(pm->playerRotating);
        EXPECT_TRUE(fpc->enabled());
        EXPECT_LT(HeadingError(body, behind->position()), 0.01f);
        EXPECT_TRUE(engine::math::IsFinite(eyes->localRotation()));
        Frame(2);
        EXPECT_LT(HeadingError(body, behind->position()), 0.01f) << "the controller keeps it";
        EXPECT_TRUE(ControlOn());
    }
}

TEST_F(ScriptedTurn, AimPointAtTheWorldOriginDoesNothing) {
    struct Case {
        Vector3 target;
        float upward;
    } cases[] = {{{0, 0, 0}, 0.f}, {{0, 0.2f, 0}, 1.f}, {{0, -0.28f, 0}, -1.4f}};
    for (const Case& c : cases) {
        const engine::Quaternion bodyBefore = body->rotation(), eyesBefore = eyes->localRotation();
        pm->RotatePlayer(1.f, Marker("Origin", c.target), c.upward);
        EXPECT_FALSE(pm->playerRotating);
        Frame(70);
        EXPECT_TRUE(ControlOn());
        EXPECT_LT(glm::angle(bodyBefore * glm::inverse(body->rotation())), 1e-3f);
        EXPECT_LT(glm::angle(eyesBefore * glm::inverse(eyes->localRotation())), 1e-3f);
    }
    pm->RotatePlayer(1.f, nullptr, 1.f);
    EXPECT_TRUE(ControlOn());
}

TEST_F(ScriptedTurn, LookStraightForwardLevelsTheViewAndItStays) {
    for (int i = 0; i < 5; ++i)
        Look(0.f, 4.f);
    ASSERT_LT(Pitch(), -10.f);
    pm->LookStraghitForward();
    EXPECT_NEAR(glm::angle(eyes->localRotation()), 0.f, 1e-4f);
    // Shows that the controller has taken over the level pitch and does not bring back the earlier
    // upward look of 5 x 4 x 3.6 = 72 degrees.
    Frame(2);
    EXPECT_NEAR(Pitch(), 0.f, 1e-3f);
}
