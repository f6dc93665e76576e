/*
 * Checks the static random generator: its raw output, how raw bits map to ranges, saving and
 * restoring its state, and the shape helpers. The tests share one generator, so each seeds it
 * first, which also makes the statistical checks repeatable. Draw order matters, since every draw
 * moves the sequence on.
 */
#include "Engine/Core/Random.h"
#include <gtest/gtest.h>
#include <map>

using engine::Random;

namespace {

TEST(RandomSequence, MatchesThePublishedGeneratorOutput) {
    // Reference output of the 32-bit generator seeded with 42 on stream 54.
    Random::InitState(42);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected)
        EXPECT_EQ(Random::NextUInt(), e);
}

TEST(RandomSequence, RangesArePinnedForASeed) {
    // Our own mapping from bits to ranges, worked out from the raw values above: a change here
    // changes every seeded run.
    Random::InitState(42);
    // The four calls use up one raw value each, in the order listed in the test above; an extra
    // draw in any of them would shift the rest.
    EXPECT_EQ(Random::Range(0, 10), 3);             // 0xa15c02b7 % 10
    EXPECT_EQ(Random::Range(-5, 5), 2);             // -5 + 0x7b47f409 % 10
    EXPECT_EQ(Random::Range(2.f, 3.f), 2.7270081f); // 2 + 0xba1d3330 / (2^32 - 1)
    EXPECT_EQ(Random::value(), 0.51493758f);        // 0x83d2f293 / (2^32 - 1)
}

TEST(RandomSequence, SameSeedSameSequenceAndStateRestores) {
    Random::InitState(7);
    const int a = Random::Range(0, 1000);
    // Saved between the two draws, so restoring it must produce `b` again.
    const Random::State saved = Random::state();
    const float b = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    Random::setState(saved);
    EXPECT_EQ(Random::value(), b);
}

TEST(RandomRanges, BoundsAndDegenerateInputs) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
    // Ordered comparisons with NaN are false, so a plain `max <= min` check would not catch this
    // case.
    EXPECT_EQ(Random::Range(1.f, NAN), 1.f);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3) << "max is exclusive";
        sawMin |= v == -2;
        sawMaxMinusOne |= v == 2;
        const float f = Random::Range(2.f, 3.f);
        ASSERT_GE(f, 2.f);
        // The float maximum may be reached, unlike the int one: the divisor is 2^32 - 1, so the
        // highest raw value maps to exactly 1.
        ASSERT_LE(f, 3.f);
        const float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
    // The widest span does not overflow.
    const int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomRanges, IntRangeIsEven) {
    Random::InitState(123);
    std::map<int, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++counts[Random::Range(0, 6)];
    ASSERT_EQ(counts.size(), 6u);
    // Each value is expected 10000 times, give or take 500. The standard deviation is about 91, so
    // an even generator stays well inside.
    for (auto& [v, c] : counts)
        EXPECT_NEAR(c, n / 6, n / 6 * 0.05) << v;
}

TEST(RandomShapes, CircleAndSphere) {
    Random::InitState(9);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.f + 1e-6f);
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-5f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.f + 1e-6f);
    }
}

} // namespace
