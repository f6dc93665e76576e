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
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (!actionName.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", delay);
        Message::Log(Tag::SDK, "Added action '" + actionName + "' to be invoked after " + text + "s delay");
    }
    std::lock_guard guard(incomingLock_);
    incoming_.push_back({std::move(action), delay, actionName, engine::Time::realtimeSinceStartup()});
}

void PerformantParallelActions::Tick() {
    // Entries added since the last tick are examined from the next one on.
    const size_t examined = delayedActions_.size();
    {
        std::lock_guard guard(incomingLock_);
        for (auto& a : incoming_)
            delayedActions_.push_back(std::move(a));
        incoming_.clear();
    }
    const double now = engine::Time::realtimeSinceStartup();
    for (size_t i = examined; i-- > 0;) {
        const double elapsed = now - delayedActions_[i].startedAt;
        if (elapsed < delayedActions_[i].delay) continue;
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
}

void PerformantParallelActions::Clear() {
    std::lock_guard guard(incomingLock_);
    incoming_.clear();
    delayedActions_.clear();
}
