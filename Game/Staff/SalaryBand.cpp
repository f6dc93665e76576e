/*
 * Keeps salaries inside a range of whole cents and turns a salary's place in that range into an
 * energy value.
 */
#include "Game/Staff/SalaryBand.h"
#include <algorithm>

SalaryBand SalaryBand::FromDollars(double minSalary, double maxSalary) {
    money::Cents lo = money::Cents::FromDollars(std::max(0.0, minSalary));
    money::Cents hi = money::Cents::FromDollars(std::max(0.0, maxSalary));
    if (hi < lo) std::swap(lo, hi);
    return {lo, hi};
}

money::Cents SalaryBand::Clamp(money::Cents salary) const {
    return {std::clamp(salary.value, min.value, max.value)};
}

// For a band of 100 to 200 cents, 120 gives 8 (20 x 5 <= 100 x 1), 130 gives 6 and anything above
// 180 gives 0. An empty span gives 8.
int SalaryBand::EnergyFor(money::Cents salary) const {
    const int64_t over = Clamp(salary).value - min.value;
    const int64_t span = max.value - min.value;
    // The k-th band ends at min + k x span / 5; compared times five so no edge is rounded.
    for (int k = 1; k < 5; ++k)
        if (over * 5 <= span * k) return 10 - 2 * k;
    return 0;
}

money::Cents SalaryBand::Step(money::Cents salary, money::Cents step, bool up) const {
    // At least one cent, so a zero or negative step still moves in the chosen direction.
    const int64_t by = std::max<int64_t>(1, step.value);
    const money::Cents now = Clamp(salary);
    return Clamp({up ? now.value + by : now.value - by});
}
