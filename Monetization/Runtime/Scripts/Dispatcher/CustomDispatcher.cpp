/*
 * Moves callables from other threads to the ticking one: Enqueue appends under a lock, and Tick
 * swaps the whole queue out and runs it in order. An atomic flag mirrors whether the queue is
 * empty, so an idle Tick returns without locking. A failing action is logged and the next one
 * still runs.
 */
#include "Monetization/Runtime/Scripts/Dispatcher/CustomDispatcher.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include <stdexcept>

void CustomDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard guard(lock_);
    adEventsQueue_.push_back(std::move(action));
    adEventsQueueEmpty_.store(false, std::memory_order_release);
}

void CustomDispatcher::Tick() {
    if (adEventsQueueEmpty_.load(std::memory_order_acquire)) return;
    std::deque<std::function<void()>> batch;
    uint64_t clears = 0;
    {
        std::lock_guard guard(lock_);
        batch.swap(adEventsQueue_);
        adEventsQueueEmpty_.store(true, std::memory_order_release);
        // Read under the same lock as the swap, so a later Clear shows up as a different count.
        clears = clears_.load();
    }
    for (auto& action : batch) {
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            Message::LogException(Tag::Dispatcher, e);
        } catch (...) {
            Message::LogException(Tag::Dispatcher, std::runtime_error("unknown failure"));
        }
        // An action that cleared the dispatcher drops the rest of this batch too.
        if (clears_.load() != clears) break;
    }
}

void CustomDispatcher::Clear() {
    std::lock_guard guard(lock_);
    adEventsQueue_.clear();
    adEventsQueueEmpty_.store(true, std::memory_order_release);
    ++clears_;
}
