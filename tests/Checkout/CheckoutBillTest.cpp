/*
 * Drives CheckoutBill on its own through its states: items placed, scanned, all scanned, payment
 * taken, change counted, booked. Each step returns whether the bill accepted it, so the tests
 * check refusals as closely as successes. The runner who scans first owns the bill, and the other
 * runner's calls are refused from then on. A bill can be booked once.
 */
#include "Game/Checkout/CheckoutBill.h"
#include <gtest/gtest.h>

namespace {
using R = CheckoutBill::Runner;
using P = CheckoutBill::Payment;
using S = CheckoutBill::State;

money::Cents C(int64_t v) {
    return {v};
}

// A bill of 12.34 over two items, offered.
CheckoutBill Offered(R r = R::Player) {
    CheckoutBill b;
    // The order is fixed: scans count only between ItemsPlaced and AllScanned, and one runner has
    // to do them all. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(b.ItemsPlaced());
    EXPECT_TRUE(b.Scan(r, C(1000)));
    EXPECT_TRUE(b.Scan(r, C(234)));
    EXPECT_TRUE(b.AllScanned(r));
    return b;
}
} // namespace

TEST(CheckoutBillTest, PaymentsTable) {
    // Cash rows hand over 20.00 for 12.34, so 766 is due. Overpay is the counted sum less 766:
    // 1000 and 500 give 1500 - 766 = 734. At 1766 the overpay is exactly 1000 and still books; one
    // more cent does not.
    struct Case {
        const char* name;
        P payment;
        int64_t received;
        std::vector<int64_t> notes; // negative: undo
        bool books;
        int64_t overpay;
    } cases[] = {
        {"exact cash, nothing counted", P::Cash, 1234, {}, true, 0},
        {"exact change", P::Cash, 2000, {500, 100, 100, 50, 10, 5, 1}, true, 0},
        {"short change", P::Cash, 2000, {500, 100}, false, 0},
        {"overpay within ten", P::Cash, 2000, {1000, 500}, true, 734},
        {"overpay of exactly ten more", P::Cash, 2000, {1000, 500, 100, 100, 50, 10, 5, 1}, true, 1000},
        {"overpay past ten", P::Cash, 2000, {1000, 500, 100, 100, 50, 10, 5, 1, 1}, false, 0},
        {"undo the extra note", P::Cash, 2000, {500, 100, 100, 50, 1000, -1, 10, 5, 1}, true, 0},
        {"undo with nothing counted", P::Cash, 2000, {-1, 500, 100, 100, 50, 10, 5, 1}, true, 0},
        {"card", P::Card, 0, {}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckoutBill b = Offered();
        ASSERT_TRUE(b.TakePayment(R::Player, c.payment, C(c.received)));
        // Undo takes back the latest note: in the undo row the 1000 goes again and the rest adds
        // up to 766. An undo with nothing counted has to leave the sum at zero, or the notes after
        // it would not come out exact.
        for (int64_t n : c.notes) {
            if (n < 0)
                b.Undo();
            else
                EXPECT_EQ(b.Give(C(n)), c.payment == P::Cash);
        }
        EXPECT_EQ(b.Book(R::Player), c.books);
        EXPECT_EQ(b.booked(), c.books);
        EXPECT_EQ(b.total(), C(1234));
        if (c.books) {
            EXPECT_EQ(b.overpay(), C(c.overpay));
            EXPECT_FALSE(b.Book(R::Player)) << "booked twice";
            EXPECT_FALSE(b.Book(R::Cashier));
        }
    }
}

TEST(CheckoutBillTest, TransitionsAreChecked) {
    CheckoutBill b;
    EXPECT_FALSE(b.Scan(R::Player, C(100))) << "scanned before the items lie on the counter";
    EXPECT_FALSE(b.AllScanned(R::Player));
    EXPECT_FALSE(b.TakePayment(R::Player, P::Card));
    EXPECT_FALSE(b.Book(R::Cashier));
    ASSERT_TRUE(b.ItemsPlaced());
    EXPECT_FALSE(b.ItemsPlaced());
    EXPECT_FALSE(b.Give(C(100))) << "change before a cash payment";
    EXPECT_FALSE(b.Book(R::Player));
    ASSERT_TRUE(b.Scan(R::Player, C(500)));
    ASSERT_TRUE(b.AllScanned(R::Player));
    EXPECT_FALSE(b.Scan(R::Player, C(100))) << "scanned after the last item";
    // The refusal leaves the bill offered, which is why the card payment below is still accepted.
    EXPECT_FALSE(b.TakePayment(R::Player, P::Cash, C(400))) << "handed less than the bill";
    EXPECT_FALSE(b.Book(R::Player)) << "booked before the payment was taken";
    ASSERT_TRUE(b.TakePayment(R::Player, P::Card));
    // Once taken, the kind of payment cannot be switched.
    EXPECT_FALSE(b.TakePayment(R::Player, P::Cash, C(1000)));
    EXPECT_FALSE(b.Give(C(100))) << "cash counted on a card payment";
    EXPECT_EQ(b.state(), S::Paying);
}

TEST(CheckoutBillTest, PlayerAndCashierCannotShareABill) {
    // The cashier took it: the player's taps do nothing, and the cashier books it once.
    CheckoutBill auto1;
    ASSERT_TRUE(auto1.ItemsPlaced());
    // The first scan claims the bill for its runner.
    ASSERT_TRUE(auto1.Scan(R::Cashier, C(700)));
    EXPECT_FALSE(auto1.Scan(R::Player, C(700)));
    ASSERT_TRUE(auto1.AllScanned(R::Cashier));
    EXPECT_FALSE(auto1.TakePayment(R::Player, P::Card));
    EXPECT_FALSE(auto1.Book(R::Player));
    // The cashier books straight after AllScanned, without TakePayment; the player's Book is
    // refused at that point.
    EXPECT_TRUE(auto1.Book(R::Cashier));
    EXPECT_FALSE(auto1.Book(R::Cashier));
    EXPECT_EQ(auto1.total(), C(700));

    // The player scanned first: the cashier cannot take it over or book it.
    CheckoutBill manual = Offered(R::Player);
    EXPECT_FALSE(manual.Claim(R::Cashier));
    EXPECT_FALSE(manual.Book(R::Cashier));
    ASSERT_TRUE(manual.TakePayment(R::Player, P::Card));
    EXPECT_TRUE(manual.Book(R::Player));
}
