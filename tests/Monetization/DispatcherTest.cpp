#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"
#include <map>
#include <stdexcept>
#include <thread>

class DispatcherTest : public MonetizationTest {};

TEST_F(DispatcherTest, ActionsFromManyThreadsRunOnceOnTheMainThreadInOrderPerThread) {
    MonetizationServices::SDK::Initialize(); // installs the per-frame tick
    constexpr int kThreads = 4, kPerThread = 500;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, int>> ran; // touched on the main thread only
    bool offMain = false;

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                MonetizationServices::Dispatcher::Add([&, t, i] {
                    offMain |= std::this_thread::get_id() != mainThread;
                    ran.emplace_back(t, i);
                });
        });
    // Drain while the producers are still queuing.
    for (int frame = 0; frame < 100000 && ran.size() < kThreads * kPerThread; ++frame) {
        RunFrames(1);
        std::this_thread::yield();
    }
    for (auto& th : threads)
        th.join();
    RunFrames(1);

    EXPECT_FALSE(offMain);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread));
    std::map<int, int> next;
    for (auto [t, i] : ran) {
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
    }
}

TEST_F(DispatcherTest, FailingActionDoesNotStopTheOthersAndNestedActionsRunInTheSameDrain) {
    std::vector<std::string> ran;
    LogCapture log;
    ThreadDispatcher::Enqueue([&] { ran.push_back("first"); });
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    ThreadDispatcher::Enqueue(nullptr);
    ThreadDispatcher::Enqueue([&] {
        ran.push_back("third");
        ThreadDispatcher::Enqueue([&] { ran.push_back("nested"); });
    });
    ThreadDispatcher::GetTickable().Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "nested"}));
    EXPECT_TRUE(log.Has(engine::Debug::Level::Error, "[Dispatcher] Exception > Message : boom"));
}
