/*
 * Runs CounterManager::BookSale over a table of bills and overpays in cents and checks its result
 * and the money it leaves: a sale adds the bill to cash and income, an overpay comes off the cash
 * as another cost, and a refused sale changes nothing.
 */
#include "../DataSaving/RecordFixture.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/DataSaving/EconomyData.h"

using BookSaleTest = RecordTest;

TEST_F(BookSaleTest, ASaleIsIncomeAndAnOverpayALossNeverAGift) {
    struct Case {
        const char* name;
        double cash;
        int64_t bill, overpay;
        bool booked;
        double cashAfter, income, other;
    } cases[] = {
        {"plain sale", 100.0, 1234, 0, true, 112.34, 12.34, 0.0},
        {"overpay below the bill", 100.0, 1234, 734, true, 105.00, 12.34, 7.34},
        {"overpay above the bill", 100.0, 200, 800, true, 94.00, 2.00, 8.00},
        {"a loss the cash cannot cover", 5.0, 200, 800, false, 5.0, 0.0, 0.0},
        {"a loss the cash just covers", 6.0, 200, 800, true, 0.0, 2.00, 8.00},
        {"negative amounts", 100.0, -100, 0, false, 100.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& eco = EconomyData::Instance();
        eco.cash = c.cash;
        eco.dayIncome = eco.dayOtherCosts = 0.0;
        EXPECT_EQ(CounterManager::BookSale({c.bill}, {c.overpay}), c.booked);
        // Compared in cents because dollar doubles are inexact. In the second row, 100.00 + 12.34
        // - 7.34 gives 105.00.
        EXPECT_EQ(money::ToCents(eco.cash), money::ToCents(c.cashAfter));
        EXPECT_EQ(money::ToCents(eco.dayIncome), money::ToCents(c.income));
        EXPECT_EQ(money::ToCents(eco.dayOtherCosts), money::ToCents(c.other));
    }
}
