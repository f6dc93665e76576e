// The day's clock, its books and summary, and the time away taken off the delivery queue.
#include "../DataSaving/RecordFixture.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/DayClock.h"
#include "Game/HUD/DaySummary.h"
#include "Game/HUD/LightingPreset.h"
#include "Game/HUD/TimeAway.h"
#include "Game/HUD/ValueInterpolater.h"
#include <ctime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(DayClock, TextIsTwelveHour) {
    const struct {
        float hours;
        const char* text;
    } cases[] = {{6.f, "06:00 AM"},  {6.5f, "06:30 AM"},   {13.25f, "01:15 PM"}, {12.f, "12:00 PM"},
                 {0.5f, "12:30 AM"}, {11.99f, "11:59 AM"}, {22.f, "10:00 PM"},   {21.999f, "09:59 PM"}};
    for (const auto& c : cases)
        EXPECT_EQ(DayClock::Text(c.hours), c.text) << c.hours;
}

TEST(DayClock, SevenMinutesAtTheFixedStepReachTenPm) {
    // Seven real minutes are 420 * 60 = 25200 steps for the whole day. The sum of so many small
    // steps may round to one frame more or less, but the last step has to land on endTime itself,
    // hence the exact comparison after the loop.
    double t = DayClock::startTime;
    int frames = 0;
    while (t < DayClock::endTime && frames < 100000) {
        t = DayClock::Advance(t, 1.0 / 60.0, 7.0 * 60.0);
        ++frames;
    }
    EXPECT_EQ(t, DayClock::endTime);
    EXPECT_NEAR(frames, 420 * 60, 1);
    // Never past the end, and a bad step or duration leaves the clock alone.
    EXPECT_EQ(DayClock::Advance(21.99, 100.0, 420.0), DayClock::endTime);
    EXPECT_EQ(DayClock::Advance(10.0, -1.0, 420.0), 10.0);
    EXPECT_EQ(DayClock::Advance(10.0, 1.0, 0.0), 10.0);
}

TEST(DayClock, InterpolaterReportsEachWholeStepOnce) {
    ValueInterpolater v(0.f, 1.f);
    // The same flag goes into each call, so Execute has to write false as well as true: the second
    // 1 must clear what the first one set.
    bool changed = false;
    v.Execute(0.5f, changed);
    EXPECT_FALSE(changed);
    v.Execute(1.f, changed);
    EXPECT_TRUE(changed);
    v.Execute(1.f, changed);
    EXPECT_FALSE(changed);
    v.Execute(0.f, changed); // the next hour starts again at 0
    EXPECT_TRUE(changed);
    EXPECT_EQ(v.m_value, 0.f);
}

TEST(DayClock, GradientInterpolatesBetweenKeysAndHoldsAtTheEnds) {
    ColorGradient g;
    // The keys come out of order and the last has text for its time, so Read has to order them by
    // time and drop that entry. 0.375 lies midway between 0.25 and 0.5, which gives half of the
    // way from black to white.
    g.Read(nlohmann::json::parse(
        R"([{"time": 0.5, "color": [1, 1, 1, 1]}, {"time": 0.25, "color": [0, 0, 0, 1]}, {"time": "x"}])"));
    ASSERT_EQ(g.keys.size(), 2u);
    EXPECT_FLOAT_EQ(g.Evaluate(0.f).r, 0.f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.375f).g, 0.5f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.9f).b, 1.f);
}

class DayBooks : public RecordTest {};

TEST_F(DayBooks, SummaryIsExactToTheCent) {
    auto& eco = EconomyData::Instance();
    // The books are separate from the cash: three bookings follow, yet the balance shown is still
    // 340. Profit is 200 - 50 - 10 = 140.
    eco.cash = 340;
    eco.CustomersServedCount = 7;
    eco.BookSale(money::Cents{20000});
    eco.BookSupplyCost(money::Cents{5000});
    eco.BookOtherCost(money::Cents{1000});
    DaySummary s = DaySummary::From(eco);
    EXPECT_EQ(s.day, "Day 1");
    EXPECT_EQ(s.customers, "7");
    EXPECT_EQ(s.income, "+$200.00");
    EXPECT_EQ(s.supplyCosts, "-$50.00");
    EXPECT_EQ(s.otherCosts, "-$10.00");
    EXPECT_EQ(s.profit, "+$140.00");
    EXPECT_TRUE(s.profitable);
    EXPECT_EQ(s.balance, "$340.00");

    // Ten sales of 0.10 are a dollar, not 0.999...; a loss shows its size in red.
    eco.StartNextDay();
    // Ten times 10 cents is 100, and less 155 for supplies that leaves -55 cents.
    for (int i = 0; i < 10; ++i)
        eco.BookSale(money::Cents::FromDollars(0.1));
    eco.BookSupplyCost(money::Cents{155});
    s = DaySummary::From(eco);
    EXPECT_EQ(s.income, "+$1.00");
    EXPECT_EQ(s.profit, "-$0.55");
    EXPECT_FALSE(s.profitable);
}

TEST_F(DayBooks, NothingButPositiveAmountsIsBookedAndANewDayStartsFromZero) {
    auto& eco = EconomyData::Instance();
    eco.BookSale(money::Cents{0});
    eco.BookSale(money::Cents{-500});
    eco.BookOtherCost(money::Cents{-1});
    EXPECT_EQ(eco.dayIncome, 0.0);
    EXPECT_EQ(eco.dayOtherCosts, 0.0);
    eco.BookSale(money::Cents{1234});
    eco.CustomersServedCount = 3;
    // Set by hand so that the reset has something to clear in this field too.
    eco.dayTotalProfit = 12.34;
    eco.StartNextDay();
    EXPECT_EQ(eco.CurrentDay, 2);
    EXPECT_EQ(eco.CustomersServedCount, 0);
    for (double v :
         {eco.dayIncome, eco.daySupplyCosts, eco.dayOtherCosts, eco.dayTotalProfit, eco.dayBalance})
        EXPECT_EQ(v, 0.0);
}

TEST(TimeAway, StoredTimeIsReadInBothFormats) {
    EXPECT_EQ(TimeAway::Parse(TimeAway::Format(1766636400.25)), 1766636400.25);
    EXPECT_EQ(TimeAway::Parse("1766636400"), 1766636400.0);
    // tm counts years from 1900 and months from 0, so 4 is May, and -1 leaves daylight saving to
    // mktime. The stored text is read as local time, so the expected value is built the same way
    // and does not depend on the zone the test runs in.
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 4;
    tm.tm_mday = 1;
    tm.tm_hour = 10;
    tm.tm_isdst = -1;
    const double local = static_cast<double>(std::mktime(&tm));
    EXPECT_EQ(TimeAway::Parse("2024-05-01 10:00:00"), local);
    EXPECT_EQ(TimeAway::Parse("05/01/2024 10:00:00 AM"), local);
    EXPECT_EQ(TimeAway::Parse("05/01/2024 10:00:00"), local);
    // Forms a lenient number parser would take, such as 1e9, nan or a trailing dot, count as
    // unreadable, as do a month 13, a 13 o'clock with PM and text after a complete date.
    for (const char* bad :
         {"", "yesterday", "2024-05-01", "2024-05-01 10:00:00 junk", "2024-13-01 10:00:00",
          "05/01/2024 13:00:00 PM", "99999999999999999999", "-5", "1e9", "12.", ".5", "1.2.3", "nan"})
        EXPECT_FALSE(TimeAway::Parse(bad)) << bad;
}

TEST(TimeAway, SecondsAwayNeverGoNegative) {
    EXPECT_EQ(TimeAway::SecondsAway(std::nullopt, 1000), 0.0);
    EXPECT_EQ(TimeAway::SecondsAway(900, 1000), 100.0);
    EXPECT_EQ(TimeAway::SecondsAway(5000, 1000), 0.0) << "clock set back";
    EXPECT_EQ(TimeAway::SecondsAway(1000, 1000), 0.0);
    EXPECT_EQ(TimeAway::SecondsAway(999.75, 1000), 0.25)
        << "a quick restart counts its fraction, not a whole second";
}

TEST(TimeAway, TimeIsTakenOffTheQueueInOrder) {
    auto queue = [](std::initializer_list<double> times) {
        std::vector<DeliverableItemX> q;
        for (double t : times)
            q.emplace_back(ItemType::SideOrder, IngredientTypes::None, SideOrderTypes::Fries,
                           FurnitureType::None, FurnitureAccessType::moveableStorage, 1, t);
        return q;
    };
    auto times = [](const std::vector<DeliverableItemX>& q) {
        std::vector<double> out;
        for (auto& i : q)
            out.push_back(i.remainingDeliveryTime);
        return out;
    };
    // Time away runs through the queue one item at a time: 45 seconds finish the first item with
    // its 30 and take 15 from the second, leaving 45. An item already at 0 uses nothing, and the
    // used time stops at the queue's total, 90 of the 200 offered.
    const struct {
        std::initializer_list<double> before;
        double away;
        std::vector<double> after;
        double used;
    } cases[] = {
        {{30, 60}, 45, {0, 45}, 45},
        {{30, 60}, 200, {0, 0}, 90},
        {{30, 60}, 0, {30, 60}, 0},
        {{30, 60}, -10, {30, 60}, 0},
        {{30, 60}, 30, {0, 60}, 30},
        {{0, 10, 10}, 15, {0, 0, 5}, 15},
        {{}, 100, {}, 0},
    };
    for (const auto& c : cases) {
        auto q = queue(c.before);
        // ApplyToQueue changes q in place, so the returned seconds and the new times are both
        // checked from one call.
        EXPECT_EQ(TimeAway::ApplyToQueue(q, c.away), c.used) << c.away;
        EXPECT_EQ(times(q), c.after) << c.away;
    }
}
