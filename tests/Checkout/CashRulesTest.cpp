/*
 * Checks the cash arithmetic of the till on plain values: the sum a customer hands over, the
 * verdict on counted change and the reading of the keypad text. The functions are called directly
 * with amounts in whole cents, so neither a bill nor a scene is needed.
 */
#include "Game/Checkout/CashRules.h"
#include <gtest/gtest.h>

namespace {
money::Cents Cash(int64_t v) {
    return {v};
}
} // namespace

TEST(CashRulesTest, ReceivedAmountRoundsToTensNeverBelowTheBill) {
    struct Case {
        int64_t total;
        int items;
        double perItem;
        bool exact;
        int64_t received;
    } cases[] = {
        {1234, 2, 5.0, false, 2000},  // 22.34 -> 22 -> 20
        {9100, 1, 2.0, false, 10000}, // 93 -> 90, below the bill -> 100
        {2300, 1, 2.0, false, 3000},  // 25 -> 2.5 ties to 2 -> 20, below the bill -> 30
        {1500, 1, 5.0, false, 2000},  // already a multiple of ten
        {1234, 3, 7.5, true, 1234},   // exact payer
        {1, 1, 2.0, false, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CashRules::ReceivedAmount(Cash(c.total), c.items, c.perItem, c.exact), Cash(c.received))
            << c.total << " x" << c.items << " r=" << c.perItem;
    // The 2300 row above ends at 3000 under either tie rule, so ties are checked directly: 2.5
    // goes down to the even 2, 3.5 up to the even 4.
    EXPECT_EQ(CashRules::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(CashRules::RoundHalfEven(3.5), 4.0);
}

TEST(CashRulesTest, CountedChangeVerdicts) {
    using V = CashRules::Verdict;
    // Extra reaches up to 10.00 over the change, inclusive: 1766 for 766 still passes, one cent
    // more is TooMuch.
    struct Case {
        int64_t given, change;
        V verdict;
    } cases[] = {
        {766, 766, V::Exact}, {0, 0, V::Exact},        {1766, 766, V::Extra},
        {767, 766, V::Extra}, {1767, 766, V::TooMuch}, {765, 766, V::Less},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CashRules::Compare(Cash(c.given), Cash(c.change)), c.verdict)
            << c.given << " for " << c.change;
}

TEST(CashRulesTest, KeypadIsReadExactlyInCents) {
    const money::Cents bill = Cash(1250);
    // Trailing zeros pass up to a point: 12.500 pays 12.50, but 12.5000000 is refused. Without a
    // dot the digits are whole units, so 1250 is not 12.50.
    for (const char* ok : {"12.5", "12.50", "12.500", "0012.5"})
        EXPECT_TRUE(CashRules::KeypadPays(ok, bill)) << ok;
    for (const char* wrong :
         {"12.49", "12.501", "1250", "12", "", ".", "1..2", "12,5", "-12.5", "1e1", "12.5000000"})
        EXPECT_FALSE(CashRules::KeypadPays(wrong, bill)) << wrong;
    EXPECT_FALSE(CashRules::ParseKeypad("."));
    EXPECT_FALSE(CashRules::ParseKeypad("abc"));
    // ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(CashRules::ParseKeypad("7."));
    EXPECT_EQ(CashRules::ParseKeypad("7.")->amount, Cash(700));
    // A float would call these equal.
    EXPECT_FALSE(CashRules::KeypadPays("0.1", Cash(0)));
    EXPECT_TRUE(CashRules::KeypadPays("0.30", Cash(30)));
}
