#pragma once
#include "Monetization/Runtime/Scripts/DelayedAction/IDelayedActionService.h"
#include "Monetization/Runtime/Scripts/Misc/ITickable.h"
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// Runs each action once on the main thread after its delay in real time. Actions may be added from
// any thread; a new action is first examined in the next tick, so it never runs in the frame it was
// added. Actions due in the same tick run latest-added first.
class PerformantParallelActions : public IDelayedActionService, public ITickable {
public:
    struct ActionData {
        std::function<void()> action;
        float delay = 0;
        std::string actionName;
        double startedAt = 0;     // real time when the entry was made
        bool waitOneTick = false; // added between ticks: skipped by the tick that takes it in
    };

    PerformantParallelActions();
    void AddAction(std::function<void()> action, float delay, const std::string& actionName) override;
    void Tick() override;
    void Clear();

private:
    std::atomic<std::thread::id> tickingThread_{};
    std::mutex incomingLock_;
    std::vector<ActionData> incoming_;
    std::vector<ActionData> delayedActions_;
};
