#pragma once
#include "Game/HUD/Money.h"
#include <cstdint>
#include <string>

class EconomyData;
struct DaySummary;

// One day's books as the scripted player keeps them: the cash when the day began and when its
// summary showed, against what the summary says. The summary must equal the money that moved.
class DayLedger {
public:
    struct Day {
        int number = 0;
        int customers = 0;
        int64_t cashAtStart = 0, cashAtEnd = 0;
        int64_t income = 0, supplyCosts = 0, otherCosts = 0, profit = 0, tips = 0;
    };

    void Begin(int dayNumber, money::Cents cash);
    bool begun() const { return begun_; }
    // Closes the day from the books and the summary panel's texts; the day's line and any mismatch.
    Day Close(const EconomyData& eco, const DaySummary& shown);
    const std::string& mismatch() const { return mismatch_; }

    // "day 3: customers 4, income $200.00, supply costs $50.00, other costs $10.00, profit $140.00,
    // tips $3.00, cash $503.00".
    static std::string Line(const Day& d);
    // Empty when the books hold: profit = income - costs, cash moved = profit + tips, and the panel
    // shows the same.
    static std::string Check(const Day& d, const DaySummary& shown);

private:
    bool begun_ = false;
    int number_ = 0;
    int64_t cashAtStart_ = 0;
    std::string mismatch_;
};
