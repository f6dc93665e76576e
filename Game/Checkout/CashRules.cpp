/*
 * Works out the cash a customer hands over, judges the change given back and reads card keypad
 * text. The functions keep no state, and amounts are compared as whole cents.
 */
#include "Game/Checkout/CashRules.h"
#include <cfenv>
#include <cmath>

double CashRules::RoundHalfEven(double value) {
    // nearbyint follows the thread's rounding mode, so it is set for the call and then restored.
    // 2.5 gives 2 and 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

money::Cents CashRules::ReceivedAmount(money::Cents total, int itemQuantity, double perItem, bool exact) {
    if (exact || total.value <= 0) return total;
    const double raw = total.dollars() + perItem * static_cast<double>(itemQuantity > 0 ? itemQuantity : 0);
    auto dollars = static_cast<int64_t>(RoundHalfEven(raw));
    // $23.40 with two items at 3.0 gives 29.4, then 29, then 30. $24 with nothing added rounds
    // down to 20 and is lifted to 30. $40.30 rounds to 40, skips this block and is raised to 50 by
    // the loop below.
    if (dollars % 10 != 0) {
        dollars = static_cast<int64_t>(RoundHalfEven(static_cast<double>(dollars) / 10.0)) * 10;
        if (total.value > dollars * 100) dollars += 10;
    }
    // Never less than the bill, however the draw fell.
    while (dollars * 100 < total.value)
        dollars += 10;
    return {dollars * 100};
}

CashRules::Verdict CashRules::Compare(money::Cents given, money::Cents change) {
    if (given == change) return Verdict::Exact;
    // With 500 cents due, 1500 is still Extra and 1501 is TooMuch.
    if (given > change && given.value <= change.value + kExtraAllowance) return Verdict::Extra;
    if (given > change) return Verdict::TooMuch;
    return Verdict::Less;
}

std::optional<CashRules::KeypadValue> CashRules::ParseKeypad(std::string_view text) {
    // The length limit also keeps the sums far inside int64_t.
    if (text.empty() || text.size() > kKeypadMaxLength) return std::nullopt;
    int64_t whole = 0;
    int64_t cents = 0;
    int decimals = 0;
    bool dot = false, digits = false, subCent = false;
    for (char ch : text) {
        if (ch == '.') {
            if (dot) return std::nullopt;
            dot = true;
            continue;
        }
        if (ch < '0' || ch > '9') return std::nullopt;
        digits = true;
        const int d = ch - '0';
        if (!dot) {
            whole = whole * 10 + d;
        } else if (decimals < 2) {
            cents = cents * 10 + d;
            ++decimals;
        } else if (d != 0) {
            subCent = true;
        }
    }
    // A lone dot is refused, while "5." and ".5" are read as 500 and 50 cents.
    if (!digits) return std::nullopt;
    // Pads missing decimals: "12.5" has cents 5, which becomes 50, for 1250 in all.
    for (; decimals < 2; ++decimals)
        cents *= 10;
    return KeypadValue{{whole * 100 + cents}, subCent};
}

bool CashRules::KeypadPays(std::string_view text, money::Cents total) {
    const auto v = ParseKeypad(text);
    // "12.504" is cut to 1250 cents, so the subCent test is what stops it from paying a $12.50
    // bill.
    return v && !v->subCent && v->amount == total;
}
