/*
 * Checks the queue that carries work from any thread to the main thread, where one tick drains it.
 * Two tests go through the public services or the frame loop, and the others call the dispatcher's
 * tick by hand to see what a single drain does. A drain runs what was queued before it began;
 * whatever is added meanwhile waits for the next one. The lock is not held while an action runs,
 * so actions may queue, clear or wait for other threads.
 */
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"
#include <chrono>
#include <functional>
#include <future>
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
    // The loop above may stop before the last actions are in, so one more frame runs after the
    // join, when nothing can be queued any more. It would also show an action that ran twice.
    RunFrames(1);

    EXPECT_FALSE(offMain);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread));
    std::map<int, int> next;
    // A thread's first lookup in the map gives 0, so its actions must arrive as 0, 1, 2 and so on.
    // Actions of different threads may mix freely.
    for (auto [t, i] : ran) {
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
    }
}

TEST_F(DispatcherTest, FailingActionDoesNotStopTheOthersAndNestedActionsRunOnTheNextTick) {
    std::vector<std::string> ran;
    LogCapture log;
    ThreadDispatcher::Enqueue([&] { ran.push_back("first"); });
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    // An empty action sits between the throwing one and "third", so the drain has to get past both
    // to reach it.
    ThreadDispatcher::Enqueue(nullptr);
    ThreadDispatcher::Enqueue([&] {
        ran.push_back("third");
        ThreadDispatcher::Enqueue([&] { ran.push_back("nested"); });
    });
    ThreadDispatcher::GetTickable().Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(log.Has(engine::Debug::Level::Error, "[Dispatcher] Exception > Message : boom"));
    ThreadDispatcher::GetTickable().Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "nested"}));
}

TEST_F(DispatcherTest, AnActionThatQueuesItselfRunsOncePerTick) {
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 1000) ThreadDispatcher::Enqueue(again); // bounded, so a drain that never ends stops
    };
    ThreadDispatcher::Enqueue(again);
    // The copy queued during a tick waits for the next, so the count equals the tick number. A
    // drain that kept going until the queue was empty would reach 1000 in the first tick.
    for (int tick = 1; tick <= 3; ++tick) {
        ThreadDispatcher::GetTickable().Tick();
        EXPECT_EQ(runs, tick);
    }
    ThreadDispatcher::Clear(); // the last copy refers to this test's locals
}

TEST_F(DispatcherTest, ClearingFromAnActionDropsTheRestOfTheDrain) {
    std::vector<std::string> ran;
    ThreadDispatcher::Enqueue([&] {
        ran.push_back("clears");
        ThreadDispatcher::Clear();
    });
    ThreadDispatcher::Enqueue([&] { ran.push_back("dropped"); });
    ThreadDispatcher::GetTickable().Tick();
    // The second tick proves that the cleared action was discarded and not just put off.
    ThreadDispatcher::GetTickable().Tick();
    EXPECT_EQ(ran, std::vector<std::string>{"clears"});
}

TEST_F(DispatcherTest, AnotherThreadQueuesWhileAnActionRuns) {
    // The action can only end after the other thread's Enqueue returned: a drain that held the lock
    // while running it would keep that Enqueue waiting until the action gave up.
    std::promise<void> enqueued;
    std::future<void> released = enqueued.get_future();
    bool otherRan = false, wasReleased = false;
    std::thread producer;
    ThreadDispatcher::Enqueue([&] {
        producer = std::thread([&] {
            ThreadDispatcher::Enqueue([&] { otherRan = true; });
            enqueued.set_value();
        });
        // The wait has a limit, so a drain that holds the lock makes the test fail after ten
        // seconds instead of hanging.
        wasReleased = released.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
    ThreadDispatcher::GetTickable().Tick();
    // The thread is started inside the action, so it can be joined only once the tick has run it.
    // Joining also makes sure its Enqueue is over before the next tick.
    producer.join();
    EXPECT_TRUE(wasReleased);
    EXPECT_FALSE(otherRan); // queued during the drain: next tick
    ThreadDispatcher::GetTickable().Tick();
    EXPECT_TRUE(otherRan);
}
