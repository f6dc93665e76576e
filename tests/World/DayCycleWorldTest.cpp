// A day in the real gameplay scene, headless at the fixed step: the sign opens the shop, the clock
// runs to 22:00 and closes it, End Day waits for the last customer, the summary shows the day's books
// and the next day starts from zero. The time away is taken off the delivery queue once.
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Render/Light.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/HUD/LightingManager.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/HUD/TimeAway.h"
#include "Game/HUD/TimeSpanManager.h"
#include "Game/Store/StoreManager.h"
#include "WorldFixture.h"
#include <ctime>
#include <functional>

namespace {

class DayWorld : public PhysicalWorldTest {
protected:
    // Puts the save files in place before the records are reset and the scene loads, so the shop
    // comes up on day 3 with $500. It has to return void, because ASSERT_TRUE leaves the function
    // with a bare return.
    void Start(const std::string& deliverable = "") {
        WriteText("EconomyData", R"({"isTutorial":false,"cash":500,"energy":100,"CurrentDay":3})");
        if (!deliverable.empty()) WriteText("DeliverableData", deliverable);
        ResetAllRecords();
        ASSERT_TRUE(LoadGameplay());
        day = LightingManager::instance();
        ASSERT_TRUE(day && day->shopOpenClose_Script && day->endDayButton && day->endOfDayPanel);
    }
    // Tests the condition before each frame and once more after the last, so a condition met by
    // the final frame still counts, and one that already holds runs no frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static std::string Text(const std::string& path) {
        auto* t = engine::UISystem::Find<engine::Text>(path);
        return t ? t->text : "<none>";
    }
    static std::string Clock() { return Text("DayCycleCanvas/Clock/Value"); }
    static std::string Toast() { return Text("HUD/Toast/Label"); }
    // A copy of the times, which stays put while the countdown goes on changing the records.
    static std::vector<double> Queue() {
        std::vector<double> out;
        for (auto& i : DeliverableData::Instance().DeliverableItems)
            out.push_back(i.remainingDeliveryTime);
        return out;
    }
    LightingManager* day = nullptr;
};

TEST_F(DayWorld, FromOpeningToTenPmAndOnToTheNextDay) {
    Start();
    // The day runs from 06:00 to 22:00, 16 hours, so 32 s of play make 2 s an hour.
    day->simulatedDayDurationInSeconds = 32.f; // half an in-game hour per real second
    auto& eco = EconomyData::Instance();
    const engine::Vector4 morning = day->DirectionalLight->color;
    Frames(60);
    EXPECT_EQ(Clock(), "06:30 AM") << "the first day's clock runs from the start";

    day->shopOpenClose_Script->Interact();
    EXPECT_TRUE(eco.isShopOpen);
    EXPECT_TRUE(day->shopOpenClose_Script->openObject->activeSelf());
    EXPECT_FALSE(day->shopOpenClose_Script->closedObject->activeSelf());
    // 06:30 and 7 hours make about 01:30 PM. The hour and the PM are compared, not the minutes, so
    // a frame more or less doesn't matter.
    Frames(60 * 14); // 7 in-game hours
    EXPECT_EQ(Clock().substr(0, 2), "01") << Clock();
    EXPECT_NE(Clock().find("PM"), std::string::npos) << Clock();
    EXPECT_FALSE(day->endDayButton->gameObject()->activeSelf());

    // About 8.5 hours are left, or 17 s; the limit of 20 s leaves some slack.
    ASSERT_TRUE(RunUntil([&] { return day->isDayCompleted; }, 60 * 20));
    EXPECT_EQ(Clock(), "10:00 PM");
    EXPECT_FALSE(eco.isShopOpen);
    // Pending saves have to reach the file before its text is read.
    FlushSaves();
    EXPECT_NE(FileText("EconomyData").find(R"("isShopOpen":false)"), std::string::npos);
    EXPECT_TRUE(day->endDayButton->gameObject()->activeSelf());
    EXPECT_TRUE(day->shopOpenClose_Script->closedObject->activeSelf());
    EXPECT_NE(day->DirectionalLight->color, morning) << "the evening light differs from the morning's";
    // A clock still running would gain half an hour in this second.
    Frames(60);
    EXPECT_EQ(Clock(), "10:00 PM") << "the clock stops at the end of the day";

    // The sign refuses to open the shop at night.
    day->shopOpenClose_Script->Interact();
    EXPECT_FALSE(eco.isShopOpen);
    Frames(1);
    EXPECT_EQ(Toast(), "Shop remain Closed at Night!");

    // End Day waits for the last customer.
    CustomersManager* cm = CustomersManager::Instance();
    // Listing a customer as current is enough to hold the day open, so the test needs nobody to
    // walk in. The refusal must leave the button, the summary and the fade as they were.
    ASSERT_TRUE(cm && !cm->AllCustomers.empty());
    cm->CurrentCustomers.push_back(cm->AllCustomers.front());
    day->endDayButton->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(Toast(), "Clear the customers first!");
    EXPECT_TRUE(day->endDayButton->gameObject()->activeSelf());
    EXPECT_FALSE(day->endOfDayPanel->activeSelf());
    EXPECT_FALSE(day->fadeImage->gameObject()->activeSelf());

    cm->CurrentCustomers.clear();
    // Amounts are in cents: 200.00 income less 50.00 supplies and 10.00 other costs gives the
    // 140.00 profit on the card. The balance is expected to stay at the 500.00 from the save.
    eco.BookSale(money::Cents{20000});
    eco.BookSupplyCost(money::Cents{5000});
    eco.BookOtherCost(money::Cents{1000});
    eco.CustomersServedCount = 4;
    day->endDayButton->onClick.Invoke();
    EXPECT_FALSE(day->endDayButton->gameObject()->activeSelf());
    EXPECT_TRUE(day->fadeImage->gameObject()->activeSelf());
    // A third of a second in, the fade is still under way; after 50 frames, about 0.83 s, the
    // image must be opaque and the summary open.
    Frames(20);
    EXPECT_FALSE(day->endOfDayPanel->activeSelf()) << "the summary waits for the fade";
    Frames(30);
    ASSERT_TRUE(day->endOfDayPanel->activeSelf());
    EXPECT_FLOAT_EQ(day->fadeImage->color.a, 1.f);
    const std::string card = "DayCycleCanvas/DaySummary/Card/";
    EXPECT_EQ(Text(card + "Title"), "Day 3");
    EXPECT_EQ(Text(card + "Customers/Value"), "4");
    EXPECT_EQ(Text(card + "Income/Value"), "+$200.00");
    EXPECT_EQ(Text(card + "SupplyCosts/Value"), "-$50.00");
    EXPECT_EQ(Text(card + "OtherCosts/Value"), "-$10.00");
    EXPECT_EQ(Text(card + "Profit/Value"), "+$140.00");
    EXPECT_EQ(Text(card + "Balance/Value"), "$500.00");

    // The next day: counters reset, the day number moves on, the clock waits at 6:00 for the sign.
    day->startNewDayButton->onClick.Invoke();
    EXPECT_FALSE(day->endOfDayPanel->activeSelf());
    Frames(30);
    EXPECT_EQ(eco.CurrentDay, 3) << "the new day starts 0.8 s later";
    // Two seconds after the click in all, which leaves time for the reset and for the fade image
    // to be switched off again.
    Frames(30 + 60);
    EXPECT_EQ(eco.CurrentDay, 4);
    EXPECT_FALSE(day->isDayCompleted);
    EXPECT_EQ(eco.CustomersServedCount, 0);
    EXPECT_EQ(eco.dayIncome, 0.0);
    EXPECT_EQ(eco.daySupplyCosts, 0.0);
    EXPECT_EQ(eco.dayOtherCosts, 0.0);
    EXPECT_EQ(eco.dayTotalProfit, 0.0);
    FlushSaves();
    EXPECT_NE(FileText("EconomyData").find(R"("CurrentDay":4)"), std::string::npos);
    EXPECT_EQ(Text("HUD/Day/Value"), "Day 4");
    EXPECT_FALSE(day->fadeImage->gameObject()->activeSelf());
    EXPECT_EQ(Clock(), "06:00 AM");
    EXPECT_LT(glm::distance(day->DirectionalLight->color, morning), 0.01f);
    // Unlike the first day, this one must not start by itself: two seconds would move a running
    // clock by an hour.
    Frames(120);
    EXPECT_EQ(Clock(), "06:00 AM");
    day->shopOpenClose_Script->Interact();
    EXPECT_TRUE(eco.isShopOpen);
    Frames(120);
    EXPECT_NE(Clock(), "06:00 AM");
}

TEST_F(DayWorld, CustomersAreToldWhenTheDayIsOver) {
    Start();
    CustomersManager* cm = CustomersManager::Instance();
    ASSERT_TRUE(cm && cm->isDayCompleted);
    EXPECT_FALSE(cm->isDayCompleted());
    // The manager's callable was set up during loading, so it must read the flag when called and
    // not keep an early copy.
    day->isDayCompleted = true;
    EXPECT_TRUE(cm->isDayCompleted());
}

// An absence of 45 s falls between the two times, so it uses up the first order and runs on into
// the second.
constexpr const char* kTwoOrders =
    R"({"DeliverableItems":[{"cartItemType":3,"sideOrderType":5,"amount":1,"remainingDeliveryTime":30},
                            {"cartItemType":3,"sideOrderType":5,"amount":1,"remainingDeliveryTime":60}],
        "AvailableBoxes":[]})";

// Writes local wall-clock text with the fraction of a second dropped, so the moment read back can
// be up to a second early. The limits in the test below allow for that.
std::string LocalText(double epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

TEST_F(DayWorld, TimeAwayIsTakenOffTheQueueOnce) {
    // Each moment is taken when it is stored, so a slow machine's earlier cases add nothing.
    const struct {
        const char* name;
        std::function<void()> store;
        // Orders are worked off in turn: of 45 s away the first order takes 30, and the other 15
        // come off the second, 60 - 15 = 45. Where no time away counts, it stays at 60.
        double second; // the second order's time left once the queue starts
    } cases[] = {
        {"none stored", [] { engine::Prefs::DeleteKey(TimeSpanManager::kPrefKey); }, 60},
        {"epoch seconds",
         [] { engine::Prefs::SetString(TimeSpanManager::kPrefKey, TimeAway::Format(TimeAway::Now() - 45)); },
         45},
        {"old local text",
         [] { engine::Prefs::SetString(TimeSpanManager::kPrefKey, LocalText(TimeAway::Now() - 45)); }, 45},
        {"clock set back",
         [] {
             // A stored moment in the future would give a negative absence; it must count as none
             // and not add an hour to the orders.
             engine::Prefs::SetString(TimeSpanManager::kPrefKey, TimeAway::Format(TimeAway::Now() + 3600));
         },
         60},
        {"unreadable", [] { engine::Prefs::SetString(TimeSpanManager::kPrefKey, "Thursday teatime"); }, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's scene and routines go first, so they can't act on the moment stored
        // for this one.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        c.store();
        const double storedAt = TimeAway::Now();
        Start(kTwoOrders);
        StoreManager* store = StoreManager::instance();
        ASSERT_TRUE(store);
        Frames(20); // past the quarter second
        // Real time spent loading is time away too: on a slow machine the order is that much further on.
        const double loading = c.second < 60 ? TimeAway::Now() - storedAt : 0.0;
        const auto q = Queue();
        ASSERT_EQ(q.size(), 2u);
        // The lower limit allows for loading time, the dropped fraction and the frames just run.
        // With 3 s of loading, a 45 s case must land between 40.5 and 45.5.
        EXPECT_LE(q[1], c.second + 0.5);
        EXPECT_GE(q[1], c.second - loading - 1.5);
        // Checks both ways: with no time counted, the first order must still have time left.
        EXPECT_EQ(q[0] == 0.0, c.second < 60) << "the first order is due at once after 45 s away";
        EXPECT_TRUE(store->CountdownRunning() || store->isUnpacking()) << "the queue starts in every case";
        // The moment is stored as epoch seconds, so a second look counts nothing again.
        const auto stored = TimeAway::Parse(engine::Prefs::GetString(TimeSpanManager::kPrefKey));
        ASSERT_TRUE(stored);
        EXPECT_NEAR(*stored, TimeAway::Now(), 2.0);
        // Runs the time-away step again in the same scene. Taking the 45 s off twice would bring
        // the second order close to zero, far below the limit.
        TimeSpanManager::instance()->StartStep();
        Frames(20);
        ASSERT_FALSE(Queue().empty());
        // back() finds the second order whether or not the first has already left the queue.
        EXPECT_LE(Queue().back(), c.second + 0.5);
        EXPECT_GE(Queue().back(), c.second - loading - 2.0) << "counted once";
    }
}

TEST_F(DayWorld, PauseStoresTheTimeAndTheQueue) {
    engine::Prefs::DeleteKey(TimeSpanManager::kPrefKey);
    Start(kTwoOrders);
    // With no moment stored nothing comes off at loading, so the first order falls from 30 by
    // countdown alone, to roughly 27 after three seconds. The 28.5 below leaves room for the
    // queue's late start.
    Frames(60 * 3);
    engine::AppEvents::pauseChanged().Invoke(true);
    engine::AppEvents::flushRequested().Invoke();
    FlushSaves();
    ASSERT_TRUE(engine::Prefs::HasKey(TimeSpanManager::kPrefKey));
    const auto saved = nlohmann::json::parse(FileText("DeliverableData"));
    EXPECT_LT(saved["DeliverableItems"][0]["remainingDeliveryTime"].get<double>(), 28.5);
    // Ends the pause again, so that listeners to this global event aren't left paused after the
    // test.
    engine::AppEvents::pauseChanged().Invoke(false);
}

} // namespace
