/*
 * Formats the day's books into ready panel texts, converting each sum to whole cents first so that
 * the digits come from integer division.
 */
#include "Game/HUD/DaySummary.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/Messages/DayMessages.h"
#include <cstdio>

namespace {
std::string Signed(const char* sign, long long cents) {
    std::string s(sign);
    s += DaySummary::Amount(cents);
    return s;
}
} // namespace

std::string DaySummary::Amount(long long cents) {
    // Negating in unsigned arithmetic also covers the lowest long long, whose positive value would
    // not fit. An amount of -5 gives "-0.05".
    const unsigned long long m =
        cents < 0 ? 0ull - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu", cents < 0 ? "-" : "", m / 100, m % 100);
    return buf;
}

DaySummary DaySummary::From(const EconomyData& eco) {
    DaySummary s;
    std::string tail(" ");
    tail += std::to_string(eco.CurrentDay);
    s.day = Messages::DayStringLang(tail);
    s.customers = std::to_string(eco.CustomersServedCount);
    s.income = Signed("+$", money::ToCents(eco.dayIncome));
    s.supplyCosts = Signed("-$", money::ToCents(eco.daySupplyCosts));
    s.otherCosts = Signed("-$", money::ToCents(eco.dayOtherCosts));
    const long long profit = eco.DayProfit().value;
    s.profitable = profit >= 0;
    // A loss is negated first so that its sign stands before the dollar: -1250 gives "-$12.50". A
    // zero profit counts as profitable and reads "+$0.00".
    s.profit = s.profitable ? Signed("+$", profit) : Signed("-$", -profit);
    s.balance = Signed("$", money::ToCents(eco.cash));
    return s;
}
