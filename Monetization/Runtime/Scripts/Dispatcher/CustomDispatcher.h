#pragma once
#include "Monetization/Runtime/Scripts/Dispatcher/IDispatcherService.h"
#include "Monetization/Runtime/Scripts/Misc/ITickable.h"
#include <atomic>
#include <deque>
#include <mutex>

// Locked first-in-first-out queue of actions, drained on the main thread by Tick(). The lock is held
// while the actions run and admits the draining thread again, so an action may queue another one,
// which then runs in the same drain; other threads wait for the drain to end.
class CustomDispatcher : public IDispatcherService, public ITickable {
public:
    void Enqueue(std::function<void()> action) override;
    void Tick() override;
    // Drops everything queued (tests, shutdown).
    void Clear();

private:
    std::recursive_mutex lock_;
    std::deque<std::function<void()>> adEventsQueue_;
    std::atomic<bool> adEventsQueueEmpty_{true};
};
