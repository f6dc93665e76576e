/*
 * Checks the salary rules and the timer text as plain calculations, with no scene loaded. A
 * SalaryBand is built from a minimum and a maximum and then asked for energy costs, steps and
 * clamped values.
 */
#include "Game/Staff/SalaryBand.h"
#include "Game/Presentation/Messages/StaffMessages.h"
#include "Game/Staff/StaffMember.h"
#include <gtest/gtest.h>

TEST(SalaryBand, EverySalaryInTheRangeHasItsEnergyBand) {
    struct Case {
        double min, max, salary;
        int energy;
    };
    // The range is cut into five equal bands, and an upper edge belongs to the cheaper salary's
    // band: in 10 to 60, 20 costs 8 energy and 20.01 costs 6. Swapped limits and an empty range
    // must work too.
    const Case cases[] = {
        {10, 60, 10, 8}, {10, 60, 20, 8},    {10, 60, 20.01, 6}, {10, 60, 30, 6},    {10, 60, 30.01, 4},
        {10, 60, 40, 4}, {10, 60, 40.01, 2}, {10, 60, 50, 2},    {10, 60, 50.01, 0}, {10, 60, 60, 0},
        {10, 60, 0, 8},  {10, 60, 1000, 0},  {0, 50, 0, 8},      {0, 50, 50, 0},     {0.1, 0.6, 0.3, 6},
        {60, 10, 15, 8}, {25, 25, 25, 8},
    };
    for (const Case& c : cases) {
        const SalaryBand b = SalaryBand::FromDollars(c.min, c.max);
        EXPECT_EQ(b.EnergyFor(money::Cents::FromDollars(c.salary)), c.energy)
            << c.min << ".." << c.max << " at " << c.salary;
    }
}

TEST(SalaryBand, StepsStayOnTheCentAndWithinTheRange) {
    const SalaryBand b = SalaryBand::FromDollars(10, 60);
    money::Cents s{1000};
    for (int i = 0; i < 1000; ++i)
        s = b.Step(s, money::Cents::FromDollars(0.1), true);
    EXPECT_EQ(s.value, 6000);
    // 5995 plus 10 would be 6005, so the step ends at 6000.
    EXPECT_EQ(b.Step({5995}, {10}, true).value, 6000);
    EXPECT_EQ(b.Step({1005}, {10}, false).value, 1000);
    EXPECT_EQ(b.Step({2000}, {0}, true).value, 2001) << "a zero step never stalls the hold";
    EXPECT_EQ(b.Clamp({-500}).value, 1000);
}

TEST(StaffTexts, TimerAndLockedLines) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded; negative and NaN times read as zero.
    for (const Case& c :
         {Case{725.f, "12:05"}, Case{720.f, "12:00"}, Case{59.99f, "00:59"}, Case{0.f, "00:00"},
          Case{-3.f, "00:00"}, Case{std::nanf(""), "00:00"}, Case{6000.f, "100:00"}})
        EXPECT_EQ(StaffMember::TimerText(c.seconds), c.text) << c.seconds;
}
