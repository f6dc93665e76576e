#pragma once
#include "Game/HUD/Money.h"

// The arithmetic of selling prices: rounding to the cent, the slider's range and the energy a raise
// costs. Tier bounds are exact percentages of the cost, compared in whole cents.
class PriceRules {
public:
    // No price goes below one cent: a zero or negative price would pay money out at the till.
    static constexpr money::Cents kLowestPrice{1};

    // The price to the cent, halves to the even cent, read as the decimal the float stands for
    // (12.345 -> 12.34, 12.355 -> 12.36). Not finite: zero.
    static money::Cents RoundToCents(float price);
    static money::Cents RoundToCents(double price);

    // cost + cost x 0.33.
    static float MarketPrice(float cost);
    // The slider's ends: cost - 1 but never below one cent, and market x 1.33.
    static float MinimumPrice(float cost);
    static float MaximumPrice(float cost);

    // Energy a confirmation at `price` costs when `stored` is the kind's price now: the tier's energy
    // when the price rises into a tier that the stored price does not reach yet, else 0.
    static int EnergyRequirement(money::Cents cost, money::Cents stored, money::Cents price);
};
