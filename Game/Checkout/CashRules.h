#pragma once
#include "Game/HUD/Money.h"
#include <cstdint>
#include <optional>
#include <string_view>

// The till's money rules, in whole cents.
struct CashRules {
    // How counted change compares with the change due.
    enum class Verdict { Exact, Extra, TooMuch, Less };
    // Overpaid change up to this much is accepted (and booked as a loss).
    static constexpr int64_t kExtraAllowance = 1000;
    // The card keypad holds at most this many characters.
    static constexpr size_t kKeypadMaxLength = 9;

    // Nearest whole number, ties to the even neighbour.
    static double RoundHalfEven(double value);
    // The cash a customer hands over for `total`: the bill itself when `exact`, else the bill plus
    // `perItem` for each item rounded to whole dollars, then to tens, never below the bill.
    static money::Cents ReceivedAmount(money::Cents total, int itemQuantity, double perItem, bool exact);
    static Verdict Compare(money::Cents given, money::Cents change);
    static bool Acceptable(Verdict v) { return v == Verdict::Exact || v == Verdict::Extra; }

    // A keypad entry read exactly: digits with at most one dot. `subCent` is set when it has
    // non-zero digits past the cents, so it can equal no bill.
    struct KeypadValue {
        money::Cents amount;
        bool subCent = false;
    };
    static std::optional<KeypadValue> ParseKeypad(std::string_view text);
    // Whether the keypad text pays `total` exactly.
    static bool KeypadPays(std::string_view text, money::Cents total);
};
