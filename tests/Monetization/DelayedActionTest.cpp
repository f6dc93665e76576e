/*
 * Runs queued actions against a hand-set clock and a tick the tests call themselves, so the frame
 * on which an action runs is exact. The clock reads now_, and moving now_ between calls to Tick is
 * what makes a delay expire. An action is not looked at on the first tick after it was added, even
 * with zero delay.
 */
#include "MonetizationFixture.h"

class DelayedActionTest : public MonetizationTest {
protected:
    void SetUp() override {
        MonetizationTest::SetUp();
        engine::Time::SetClock([this] { return now_; });
    }
    void Tick() { DelayedActionManager::GetTickable().Tick(); }
    double now_ = 100.0;
};

TEST_F(DelayedActionTest, ZeroDelayWaitsForTheNextTickAndDueActionsRunLatestFirst) {
    std::vector<int> ran;
    DelayedActionManager::Add([&] { ran.push_back(1); }, 0.f);
    DelayedActionManager::Add([&] { ran.push_back(2); }, 0.f);
    Tick(); // the frame they were added in
    EXPECT_TRUE(ran.empty());
    Tick();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    Tick();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DelayedActionTest, DelayIsRealTimeAndAnActionAddedByAnActionWaitsATick) {
    std::vector<std::string> ran;
    DelayedActionManager::Add(
        [&] {
            ran.push_back("late");
            DelayedActionManager::Add([&] { ran.push_back("chained"); }, 0.f);
        },
        2.f, "Create Internet Panel");
    Tick();
    engine::Time::setTimeScale(0.f);
    // The clock goes from 100 to 101.9, just short of the 2 s delay; the next step reaches 102.1.
    // Time scale is 0 throughout, so scaled time would never get there.
    now_ += 1.9;
    Tick();
    EXPECT_TRUE(ran.empty());
    now_ += 0.2;
    Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
    Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"late", "chained"}));
}
