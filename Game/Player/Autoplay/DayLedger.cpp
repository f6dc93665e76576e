/*
 * Checks one day's money three ways: the day's totals against each other, against the cash that
 * really moved, and against the texts on the summary panel. Begin stores the opening cash and must
 * come before Close, which reads the totals, runs Check and ends the day, so the next day needs a
 * new Begin. Sums are compared in whole cents, which leaves no rounding to allow for.
 */
#include "Game/Player/Autoplay/DayLedger.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/DaySummary.h"

namespace {

std::string Dollars(int64_t cents) {
    std::string out = cents < 0 ? "-$" : "$";
    out += DaySummary::Amount(cents < 0 ? -cents : cents);
    return out;
}

// The sign comes from the caller, so cents is expected to be zero or more.
std::string Signed(const char* sign, int64_t cents) {
    std::string out = sign;
    out += "$";
    out += DaySummary::Amount(cents);
    return out;
}

// Differences are appended with "; " between them, so one report holds them all rather than just
// the first.
void Expect(std::string& out, const char* what, const std::string& shown, const std::string& want) {
    if (shown == want) return;
    if (!out.empty()) out += "; ";
    out += what;
    out += " shows ";
    out += shown;
    out += ", the books say ";
    out += want;
}

} // namespace

void DayLedger::Begin(int dayNumber, money::Cents cash) {
    begun_ = true;
    number_ = dayNumber;
    cashAtStart_ = cash.value;
    mismatch_.clear();
}

DayLedger::Day DayLedger::Close(const EconomyData& eco, const DaySummary& shown) {
    Day d;
    // Without a Begin the stored number belongs to no open day, so the game's current day is used.
    d.number = begun_ ? number_ : eco.CurrentDay;
    d.customers = eco.CustomersServedCount;
    d.cashAtStart = cashAtStart_;
    d.cashAtEnd = money::ToCents(eco.cash);
    d.income = money::ToCents(eco.dayIncome);
    d.supplyCosts = money::ToCents(eco.daySupplyCosts);
    d.otherCosts = money::ToCents(eco.dayOtherCosts);
    d.profit = eco.DayProfit().value;
    d.tips = money::ToCents(eco.dayTips);
    mismatch_ = begun_ ? Check(d, shown) : std::string();
    if (!begun_) mismatch_.clear(); // a day joined half-way has no opening balance to hold it to
    begun_ = false;
    return d;
}

std::string DayLedger::Line(const Day& d) {
    std::string out = "day ";
    out += std::to_string(d.number);
    out += ": customers ";
    out += std::to_string(d.customers);
    out += ", income ";
    out += Dollars(d.income);
    out += ", supply costs ";
    out += Dollars(d.supplyCosts);
    out += ", other costs ";
    out += Dollars(d.otherCosts);
    out += ", profit ";
    out += Dollars(d.profit);
    out += ", tips ";
    out += Dollars(d.tips);
    out += ", cash ";
    out += Dollars(d.cashAtEnd);
    return out;
}

std::string DayLedger::Check(const Day& d, const DaySummary& shown) {
    std::string out;
    if (d.profit != d.income - d.supplyCosts - d.otherCosts) {
        out = "profit ";
        out += Dollars(d.profit);
        out += " is not income less costs ";
        out += Dollars(d.income - d.supplyCosts - d.otherCosts);
    }
    // Tips count apart from profit. Opening at 36000 cents and closing at 50300 moves 14300, which
    // must equal, say, a profit of 14000 plus tips of 300.
    if (d.cashAtEnd - d.cashAtStart != d.profit + d.tips) {
        if (!out.empty()) out += "; ";
        out += "cash moved by ";
        out += Dollars(d.cashAtEnd - d.cashAtStart);
        out += " but the day's profit is ";
        out += Dollars(d.profit);
        out += " and its tips ";
        out += Dollars(d.tips);
    }
    Expect(out, "income", shown.income, Signed("+", d.income));
    Expect(out, "supply costs", shown.supplyCosts, Signed("-", d.supplyCosts));
    Expect(out, "other costs", shown.otherCosts, Signed("-", d.otherCosts));
    // Profit can go either way, so its sign is chosen here and the magnitude passed on; a profit
    // of zero is expected with a plus.
    Expect(out, "profit", shown.profit,
           Signed(d.profit < 0 ? "-" : "+", d.profit < 0 ? -d.profit : d.profit));
    Expect(out, "balance", shown.balance, Dollars(d.cashAtEnd));
    return out;
}
