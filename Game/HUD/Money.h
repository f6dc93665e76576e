#pragma once
#include <cmath>
#include <cstdint>

// Money arithmetic in whole cents; amounts are kept as the record's numbers.
namespace money {

inline int64_t ToCents(double amount) {
    if (!std::isfinite(amount)) return 0;
    return static_cast<int64_t>(std::llround(amount * 100.0));
}
inline double FromCents(int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}
inline double Add(double a, double b) {
    return FromCents(ToCents(a) + ToCents(b));
}
inline double Sub(double a, double b) {
    return FromCents(ToCents(a) - ToCents(b));
}
inline bool CanAfford(double balance, double cost) {
    return ToCents(balance) >= ToCents(cost);
}

// An amount in whole cents, so no amount passes through a float on its way.
struct Cents {
    int64_t value = 0;

    static Cents FromDollars(double amount) { return {ToCents(amount)}; }
    double dollars() const { return FromCents(value); }
    auto operator<=>(const Cents&) const = default;
};

} // namespace money
