/*
 * Checks price arithmetic against tables of worked cases: the energy a new price costs, rounding
 * to whole cents, and the limits of the price slider. The loops print the inputs of a failing row,
 * so one bad case can be told from its neighbours. No scene or save file is involved, and the
 * tests share no state.
 */
#include "Game/Storage/PriceRules.h"
#include <gtest/gtest.h>
#include <limits>

namespace {
money::Cents PriceCents(int64_t cents) {
    return {cents};
}
} // namespace

// The bounds scale with the cost: 1.2, 1.6, 1.64, 1.67 and 1.69 times it. At cost 10.00 a price of
// 16.50 lies above 16.40 and within 16.70, so it costs 4.
TEST(PriceRules, EnergyTiersAboveTheCost) {
    struct Case {
        int64_t cost, stored, price;
        int energy;
    };
    const Case cases[] = {
        // Cost 10 with the stored price at cost: each tier costs its energy once.
        {1000, 1000, 1200, 0},
        {1000, 1000, 1201, 1},
        {1000, 1000, 1500, 1},
        {1000, 1000, 1600, 1},
        {1000, 1000, 1620, 2},
        {1000, 1000, 1650, 4},
        {1000, 1000, 1680, 6},
        {1000, 1000, 1750, 6},
        {1000, 1000, 900, 0},
        // Stored 16.50 reaches the 16.4 tier already: within it and below is free, the next is not.
        {1000, 1650, 1630, 0},
        {1000, 1650, 1660, 0},
        {1000, 1650, 1680, 6},
        {1000, 1650, 1100, 0},
        // Cost 0.50: bounds at 0.60, 0.80, 0.82, 0.835, 0.845.
        {50, 50, 60, 0},
        {50, 50, 61, 1},
        {50, 50, 80, 1},
        {50, 50, 81, 2},
        {50, 50, 82, 2},
        {50, 50, 83, 4},
        {50, 50, 84, 6},
        {50, 50, 88, 6},
        {50, 1, 61, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            PriceRules::EnergyRequirement(PriceCents(c.cost), PriceCents(c.stored), PriceCents(c.price)),
            c.energy)
            << "cost " << c.cost << " stored " << c.stored << " price " << c.price;
}

// A half goes to the even cent: 1234.5 becomes 1234, but 1235.5 becomes 1236. The nearest float to
// 12.345 lies slightly above it, and the case still expects a tie.
TEST(PriceRules, RoundsToTheCentHalvesToEven) {
    struct Case {
        float price;
        int64_t cents;
    };
    const Case cases[] = {
        {12.345f, 1234}, {12.355f, 1236}, {12.3451f, 1235}, {12.344f, 1234}, {0.005f, 0},
        {0.015f, 2},     {17.5f, 1750},   {4.f, 400},       {16.2f, 1620},   {-1.005f, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PriceRules::RoundToCents(c.price).value, c.cents) << c.price;
    // A price the slider ran up in float steps still lands on its cent.
    float p = 10.f;
    for (int i = 0; i < 123; ++i)
        p += 0.01f;
    EXPECT_EQ(PriceRules::RoundToCents(p).value, 1123);
    EXPECT_EQ(PriceRules::RoundToCents(12.345).value, 1234);
    // Values without a cent amount are expected to give 0.
    EXPECT_EQ(PriceRules::RoundToCents(std::numeric_limits<float>::quiet_NaN()).value, 0);
    EXPECT_EQ(PriceRules::RoundToCents(std::numeric_limits<float>::infinity()).value, 0);
}

TEST(PriceRules, SliderRangeNeverReachesZero) {
    struct Case {
        float cost, min, max;
    };
    // The minimum is the cost less 1, held at 0.01 or more: cost 4 gives 3, cost 1 gives 0.01. The
    // maximum is 1.7689 times the cost, the square of the 1.33 market factor checked below.
    const Case cases[] = {
        {10.f, 9.f, 17.689f},  {4.f, 3.f, 7.0756f}, {0.5f, 0.01f, 0.88445f},
        {1.f, 0.01f, 1.7689f}, {0.f, 0.01f, 0.f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PriceRules::MinimumPrice(c.cost), c.min) << c.cost;
        EXPECT_NEAR(PriceRules::MaximumPrice(c.cost), c.max, 1e-4f) << c.cost;
        EXPECT_GE(PriceRules::RoundToCents(PriceRules::MinimumPrice(c.cost)), PriceRules::kLowestPrice);
    }
    EXPECT_NEAR(PriceRules::MarketPrice(10.f), 13.3f, 1e-5f);
}
