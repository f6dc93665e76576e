#pragma once
#include <string>

class EconomyData;

// The texts of the end-of-day panel, from the day's books (all sums in whole cents).
struct DaySummary {
    std::string day;
    std::string customers;
    std::string income;
    std::string supplyCosts;
    std::string otherCosts;
    std::string profit;
    bool profitable = true; // profit shown green, else red
    std::string balance;

    static DaySummary From(const EconomyData& eco);
    // "12.50" for 1250 cents.
    static std::string Amount(long long cents);
};
