/*
 * Checks the scalar curve that animation tracks are made of, by its values at chosen times and by
 * its stored keys and tangents. Curves are built directly from keyframes, through the Linear and
 * EaseInOut helpers, or from JSON. Evaluation relies on keys being finite and in time order, so
 * the tests cover both how keys are inserted and which ones are refused.
 */
#include "Engine/Animation/AnimationCurve.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using engine::AnimationCurve;
using engine::Keyframe;
using nlohmann::json;

// The ease values follow 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. A constant curve
// switches exactly on a key, so 0.99 still gives 1 and 1.0 gives 5.
TEST(AnimationCurve, EvaluatesEachInterpolationThroughItsKeysAndHoldsOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
    const AnimationCurve constant({{0.f, 1.f}, {1.f, 5.f}, {2.f, 9.f}},
                                  AnimationCurve::Interpolation::Constant);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    } cases[] = {
        {&linear, 0.f, 10.f},     {&linear, 1.f, 10.f},  {&linear, 2.f, 15.f},    {&linear, 2.5f, 17.5f},
        {&linear, 3.f, 20.f},     {&linear, 9.f, 20.f},  {&constant, 0.99f, 1.f}, {&constant, 1.f, 5.f},
        {&constant, 1.5f, 5.f},   {&constant, 7.f, 9.f}, {&ease, 0.5f, 0.5f},     {&ease, 0.25f, 0.15625f},
        {&ease, 0.75f, 0.84375f}, {&ease, -1.f, 0.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-4f) << "t=" << c.t;
    // An empty curve evaluates to 0, and a NaN time gives the first key's value.
    EXPECT_EQ(AnimationCurve().Evaluate(1.f), 0.f);
    EXPECT_EQ(linear.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.f);
}

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplacesTheOld) {
    AnimationCurve c({{2.f, 20.f}, {0.f, 0.f}}, AnimationCurve::Interpolation::Linear);
    // AddKey returns the index where the key ends up, or -1 if it is refused. The second key at
    // time 1 takes over index 1, so the value at 1.5 lies halfway between 7 and 20, which is 13.5.
    EXPECT_EQ(c.AddKey({1.f, 5.f}), 1);
    EXPECT_EQ(c.AddKey({1.f, 7.f}), 1);
    EXPECT_EQ(c.AddKey({std::numeric_limits<float>::infinity(), 1.f}), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 7.f);
    EXPECT_NEAR(c.Evaluate(1.5f), 13.5f, 1e-5f);
    EXPECT_EQ(c.duration(), 2.f);
}

// Smooth keys without tangents pass through their values with Catmull-Rom slopes; a cyclic curve
// carries the slope across the wrap, so a loop has no kink where it starts again.
TEST(AnimationCurve, AutomaticTangentsAreCatmullRomAndCyclicAcrossTheWrap) {
    const json keys = json::parse("[[0, 0], [1, 10], [2, 0], [3, -10], [4, 0]]");
    const AnimationCurve open = AnimationCurve::FromJson(keys);
    const AnimationCurve loop = AnimationCurve::FromJson(keys, true);
    for (float t : {0.f, 1.f, 2.f, 3.f, 4.f})
        EXPECT_NEAR(open.Evaluate(t), loop.Evaluate(t), 1e-5f);
    // The slope at a key is taken across its neighbours: (-10 - 10) / (3 - 1) = -10 at key 2. The
    // open curve has a flat start, while the cyclic one takes key 3 as the neighbour before key 0:
    // (10 - -10) / 2 = 10.
    EXPECT_FLOAT_EQ(open.keys()[2].outTangent, -10.f);
    EXPECT_FLOAT_EQ(open.keys()[0].outTangent, 0.f);
    EXPECT_FLOAT_EQ(loop.keys()[0].outTangent, 10.f);
    EXPECT_FLOAT_EQ(loop.keys()[4].inTangent, 10.f);
    // Compares the slope just after the start with the slope just before the end.
    const float h = 1e-3f;
    EXPECT_NEAR((loop.Evaluate(h) - loop.Evaluate(0.f)) / h,
                (loop.Evaluate(4.f) - loop.Evaluate(4.f - h)) / h, 0.05f);
}

TEST(AnimationCurve, ReadsEveryKeyFormAndSkipsMalformedKeys) {
    const AnimationCurve c = AnimationCurve::FromJson(json::parse(R"({"interpolation": "Linear", "keys": [
        [0, 1], {"time": 1, "value": 3}, [2], "x", [1e30, 1], [null, 2], {"time": 3}, [4, 5, 0, 0]]})"));
    // The keys at times 0, 1 and 4 survive. At 2.5, halfway between 1 and 4, the value is halfway
    // between 3 and 5.
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.interpolation(), AnimationCurve::Interpolation::Linear);
    EXPECT_NEAR(c.Evaluate(2.5f), 4.f, 1e-5f);
    // The third and fourth numbers are the in and out tangents. Both values are 0, so flat
    // tangents would give 0 at 0.5; a cubic Hermite segment with slopes 2 and -2 gives 0.25 + 0.25
    // = 0.5.
    const AnimationCurve tangents = AnimationCurve::FromJson(json::parse("[[0, 0, 0, 2], [1, 0, -2, 0]]"));
    EXPECT_GT(tangents.Evaluate(0.5f), 0.2f) << "given tangents are kept";
    EXPECT_TRUE(AnimationCurve::FromJson(json::parse(R"({"keys": 3})")).empty());
    EXPECT_TRUE(AnimationCurve::FromJson(json::parse("17")).empty());
}
