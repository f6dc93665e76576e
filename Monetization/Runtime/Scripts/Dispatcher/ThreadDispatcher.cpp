/*
 * Static front over a single CustomDispatcher built on first use, so the queue that callers fill
 * is the one the host ticks.
 */
#include "Monetization/Runtime/Scripts/Dispatcher/ThreadDispatcher.h"
#include "Monetization/Runtime/Scripts/Dispatcher/CustomDispatcher.h"

namespace {
CustomDispatcher& Dispatcher() {
    static CustomDispatcher dispatcher;
    return dispatcher;
}
} // namespace

void ThreadDispatcher::Enqueue(std::function<void()> action) {
    Dispatcher().Enqueue(std::move(action));
}

ITickable& ThreadDispatcher::GetTickable() {
    return Dispatcher();
}

void ThreadDispatcher::Clear() {
    Dispatcher().Clear();
}
