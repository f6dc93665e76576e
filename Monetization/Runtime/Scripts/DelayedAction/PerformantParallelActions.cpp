/*
 * Keeps delayed callables in two lists: AddAction fills an incoming list under a lock, and Tick
 * moves those entries into a working list that it scans without the lock. An entry is due once the
 * real time since it was made reaches its delay. An exception from an action is logged and the
 * scan goes on.
 */
#include "Monetization/Runtime/Scripts/DelayedAction/PerformantParallelActions.h"
#include "Engine/Core/Time.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include <cmath>
#include <cstdio>
#include <stdexcept>

PerformantParallelActions::PerformantParallelActions() {
    delayedActions_.reserve(8);
}

void PerformantParallelActions::AddAction(std::function<void()> action, float delay,
                                          const std::string& actionName) {
    if (!action) return;
    // NaN, infinite and negative delays become 0, so the entry is due at the first tick that
    // examines it.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (!actionName.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", delay);
        Message::Log(Tag::SDK, "Added action '" + actionName + "' to be invoked after " + text + "s delay");
    }
    // An action added by a running action is examined by the next tick; one added between ticks is
    // taken in by the next tick and examined from the one after, so it never runs in its own frame.
    const bool duringTick = tickingThread_.load() == std::this_thread::get_id();
    std::lock_guard guard(incomingLock_);
    incoming_.push_back(
        {std::move(action), delay, actionName, engine::Time::realtimeSinceStartup(), !duringTick});
}

void PerformantParallelActions::Tick() {
    tickingThread_.store(std::this_thread::get_id());
    {
        std::lock_guard guard(incomingLock_);
        for (auto& a : incoming_)
            delayedActions_.push_back(std::move(a));
        incoming_.clear();
    }
    const double now = engine::Time::realtimeSinceStartup();
    // Walking down from the end means that erasing entry i shifts only entries already visited.
    for (size_t i = delayedActions_.size(); i-- > 0;) {
        if (i >= delayedActions_.size()) continue; // an action cleared the list
        if (delayedActions_[i].waitOneTick) {
            delayedActions_[i].waitOneTick = false;
            continue;
        }
        const double elapsed = now - delayedActions_[i].startedAt;
        if (elapsed < delayedActions_[i].delay) continue;
        // Taken out before the call, because the action may clear the list and would otherwise
        // destroy the callable that is running.
        ActionData entry = std::move(delayedActions_[i]);
        delayedActions_.erase(delayedActions_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!entry.actionName.empty())
            Message::Log(Tag::SDK, "Invoking action '" + entry.actionName + "', Elapsed " +
                                       std::to_string(static_cast<long long>(elapsed * 1000.0)) +
                                       " milliseconds");
        try {
            entry.action();
        } catch (const std::exception& e) {
            Message::LogException(Tag::SDK, e);
        } catch (...) {
            Message::LogException(Tag::SDK, std::runtime_error("delayed action failed"));
        }
    }
    // Back to no thread, so adds made between ticks are marked to wait one tick.
    tickingThread_.store(std::thread::id{});
}

// Call this from the ticking thread: Tick scans delayedActions_ without the lock taken here.
void PerformantParallelActions::Clear() {
    std::lock_guard guard(incomingLock_);
    incoming_.clear();
    delayedActions_.clear();
}
