#pragma once
#include "Game/HUD/Money.h"

// A hire's salary range in whole cents, split into five energy bands: the lowest fifth costs 8 energy,
// the highest none. Every salary the panel can show lies in the range and has a band.
struct SalaryBand {
    money::Cents min, max;

    // From the scene's dollar values; a reversed range is put in order.
    static SalaryBand FromDollars(double minSalary, double maxSalary);

    money::Cents Clamp(money::Cents salary) const;
    // Energy for `salary` (clamped first): 8, 6, 4, 2 or 0.
    int EnergyFor(money::Cents salary) const;
    // One held-button step of `step` cents (at least one) up or down, stopping at the range's ends.
    money::Cents Step(money::Cents salary, money::Cents step, bool up) const;
};
