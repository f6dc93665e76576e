#pragma once
#include "Monetization/Runtime/Scripts/Dispatcher/IDispatcherService.h"
#include "Monetization/Runtime/Scripts/Misc/ITickable.h"
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

// Locked first-in-first-out queue of actions, drained on the main thread by Tick(). A drain takes the
// queue out under the lock and runs it without the lock, so other threads queue while actions run;
// whatever is queued during a drain (also by an action) runs on the next tick.
class CustomDispatcher : public IDispatcherService, public ITickable {
public:
    void Enqueue(std::function<void()> action) override;
    void Tick() override;
    // Drops everything queued and the rest of a drain in progress (tests, shutdown).
    void Clear();

private:
    std::mutex lock_;
    std::deque<std::function<void()>> adEventsQueue_;
    std::atomic<uint64_t> clears_{0}; // Clear() calls, so a drain notices one made by its own actions
    std::atomic<bool> adEventsQueueEmpty_{true};
};
