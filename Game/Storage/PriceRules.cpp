#include "Game/Storage/PriceRules.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {
// Tiers above the cost: a price above `lowerPercent` % of the cost (up to the next tier's bound)
// costs `energy`, unless the stored price is above that bound already.
struct Tier {
    int64_t lowerPercent;
    int energy;
};
constexpr Tier kTiers[] = {{120, 1}, {160, 2}, {164, 4}, {167, 6}, {169, 6}};

bool Above(money::Cents price, money::Cents cost, int64_t percent) {
    return price.value * 100 > cost.value * percent;
}

// Half-to-even rounding of the decimal text "[-]digits[.digits]" to two decimals.
money::Cents RoundDecimal(std::string_view s) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    const size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
    int64_t cents = 0;
    for (char c : whole)
        cents = cents * 10 + (c - '0');
    for (size_t i = 0; i < 2; ++i)
        cents = cents * 10 + (i < frac.size() ? frac[i] - '0' : 0);
    const std::string_view rest = frac.size() > 2 ? frac.substr(2) : std::string_view{};
    if (!rest.empty()) {
        const bool restZero = rest.find_first_not_of('0', 1) == std::string_view::npos;
        if (rest.front() > '5' || (rest.front() == '5' && !restZero) ||
            (rest.front() == '5' && cents % 2 == 1))
            ++cents;
    }
    return {negative ? -cents : cents};
}

template <class F> money::Cents Round(F price) {
    if (!std::isfinite(price)) return {0};
    // Beyond any price the game sets: plain rounding, no text.
    if (std::fabs(price) >= static_cast<F>(1e12)) return {money::ToCents(static_cast<double>(price))};
    char buf[64];
    // The shortest decimal that reads back as the same number.
    const auto r = std::to_chars(buf, buf + sizeof buf, price, std::chars_format::fixed);
    if (r.ec != std::errc{}) return {money::ToCents(static_cast<double>(price))};
    return RoundDecimal(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}
} // namespace

money::Cents PriceRules::RoundToCents(float price) {
    return Round(price);
}

money::Cents PriceRules::RoundToCents(double price) {
    return Round(price);
}

float PriceRules::MarketPrice(float cost) {
    return cost + cost * 0.33f;
}

float PriceRules::MinimumPrice(float cost) {
    const int64_t c = RoundToCents(cost).value - 100;
    return static_cast<float>(money::FromCents(std::max(c, kLowestPrice.value)));
}

float PriceRules::MaximumPrice(float cost) {
    return MarketPrice(cost) * 1.33f;
}

int PriceRules::EnergyRequirement(money::Cents cost, money::Cents stored, money::Cents price) {
    const Tier* reached = nullptr;
    for (const Tier& t : kTiers)
        if (Above(price, cost, t.lowerPercent)) reached = &t;
    if (!reached) return 0;
    // Charged once: a stored price above the tier's lower bound has paid for it.
    return Above(stored, cost, reached->lowerPercent) ? 0 : reached->energy;
}
