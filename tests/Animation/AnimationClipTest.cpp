/*
 * Checks how a JSON clip is parsed and sampled, without a scene or an Animator. The tests build
 * clips from one shared document, kClip, whose malformed tracks and events are there to be
 * dropped. Sampling combines a track with a rest pose given by the caller, and wrapping of time is
 * checked separately from sampling.
 */
#include "Engine/Animation/AnimationClip.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

namespace {

// glm::angle gives an unsigned angle, so the sign comes from whether the rotation's axis points
// along or against the given one: 45 degrees about -X reads as -45 about X.
float AngleAbout(const Quaternion& q, const Vector3& axis) {
    return glm::degrees(glm::angle(q)) * (glm::dot(glm::axis(q), axis) < 0.f ? -1.f : 1.f);
}

const json kClip = json::parse(R"({
  "loop": true,
  "tracks": [
    {"joint": "Arm", "position": {"y": {"interpolation": "Linear", "keys": [[0, 0], [0.5, 1], [1, 0]]}},
                     "rotation": {"x": {"interpolation": "Linear", "keys": [[0, 0], [1, -90]]}}},
    {"joint": "Leg", "scale": {"z": {"interpolation": "Constant", "keys": [[0, 2]]}}},
    {"joint": "Empty"},
    {"name": "no joint"}
  ],
  "events": [{"time": 0.75, "name": "Late"}, {"time": 0.25, "name": "Early"}, {"time": 9, "name": "Clamped"},
             {"name": "NoTime"}]
})");

} // namespace

// Samples at given times are the keyed values, built on the joint's rest pose.
TEST(AnimationClip, SamplesTheKeyedPosesOnTheRestPose) {
    auto clip = AnimationClip::FromJson("Test", kClip);
    ASSERT_TRUE(clip);
    // Of the four tracks, "Empty" has no curve and the last has no joint, which leaves Arm and
    // Leg.
    ASSERT_EQ(clip->tracks.size(), 2u) << "tracks without a joint or a curve are left out";
    EXPECT_FLOAT_EQ(clip->length, 1.f) << "the last key ends the clip";
    // The rest pose is not neutral, so adding to it differs from replacing it: at 0.25 the
    // position key gives 0.5 and the result is 2 + 0.5 = 2.5, while the rotation is a quarter of
    // -90.
    const JointPose rest{{0.f, 2.f, 0.f}, math::Euler({0.f, 90.f, 0.f}), {1.f, 1.f, 1.f}};
    const int arm = clip->FindTrack("Arm");
    struct Case {
        float t, y, angle;
    } cases[] = {{0.f, 2.f, 0.f}, {0.25f, 2.5f, -22.5f}, {0.5f, 3.f, -45.f}, {0.75f, 2.5f, -67.5f}};
    for (const auto& c : cases) {
        const JointPose p = clip->SampleJoint(static_cast<size_t>(arm), c.t, rest);
        EXPECT_NEAR(p.position.y, c.y, 1e-5f) << c.t;
        EXPECT_NEAR(p.position.x, 0.f, 1e-6f);
        // The clip's rotation comes after the rest rotation: about the rest's own X axis.
        const Quaternion local = glm::inverse(rest.rotation) * p.rotation;
        EXPECT_NEAR(AngleAbout(local, math::Right), c.angle, 1e-2f) << c.t;
    }
    const JointPose leg = clip->SampleJoint(static_cast<size_t>(clip->FindTrack("Leg")), 0.3f, rest);
    // Scale is not added as position is: a key of 2 on a rest scale of 1 gives 2, not 3.
    EXPECT_EQ(leg.scale, Vector3(1.f, 1.f, 2.f));
    EXPECT_EQ(leg.position, rest.position) << "axes without a curve keep the rest value";
    EXPECT_EQ(clip->FindTrack("Nobody"), -1);
}

TEST(AnimationClip, LoopingWrapsTimeAndAOneShotHoldsItsEnd) {
    // The copy stops looping and gets a length of 2, past its last key at 1. So 1.25 stays 1.25
    // and 5 is held at 2, while the looping clip of length 1 maps 1.25 to 0.25.
    json once = kClip;
    once["loop"] = false;
    once["length"] = 2.0;
    auto loop = AnimationClip::FromJson("Loop", kClip);
    auto hold = AnimationClip::FromJson("Once", once);
    EXPECT_NEAR(loop->WrapTime(1.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(loop->WrapTime(3.f), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(hold->WrapTime(1.25f), 1.25f);
    EXPECT_FLOAT_EQ(hold->WrapTime(5.f), 2.f);
    EXPECT_FLOAT_EQ(hold->WrapTime(-1.f), 0.f);
}

TEST(AnimationClip, EventsAreSortedAndClampedAndLengthIsBounded) {
    auto clip = AnimationClip::FromJson("Test", kClip);
    // "NoTime" is dropped, and "Clamped" moves from 9 to the clip's end at 1.
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].name, "Early");
    EXPECT_EQ(clip->events[1].name, "Late");
    EXPECT_EQ(clip->events[2].name, "Clamped");
    EXPECT_FLOAT_EQ(clip->events[2].time, 1.f);
    EXPECT_GT(AnimationClip::FromJson("Short", json::parse(R"({"length": 0})"))->length, 0.f);
    EXPECT_LE(AnimationClip::FromJson("Long", json::parse(R"({"length": 1e12})"))->length,
              AnimationClip::kMaxLength);
    // A root that is not an object gives a null clip instead of an exception.
    EXPECT_FALSE(AnimationClip::FromJson("Bad", json::parse("[1, 2]")));
}
