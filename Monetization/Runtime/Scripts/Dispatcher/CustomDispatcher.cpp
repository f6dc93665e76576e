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
    std::lock_guard guard(lock_);
    while (!adEventsQueue_.empty()) {
        auto action = std::move(adEventsQueue_.front());
        adEventsQueue_.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            Message::LogException(Tag::Dispatcher, e);
        } catch (...) {
            Message::LogException(Tag::Dispatcher, std::runtime_error("unknown failure"));
        }
    }
    adEventsQueueEmpty_.store(true, std::memory_order_release);
}

void CustomDispatcher::Clear() {
    std::lock_guard guard(lock_);
    adEventsQueue_.clear();
    adEventsQueueEmpty_.store(true, std::memory_order_release);
}
