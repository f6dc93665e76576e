#pragma once
#include <functional>

class ITickable;

// The one thread-safe way for SDK callbacks to reach the main thread.
class ThreadDispatcher {
public:
    // Any thread: runs the action on the main thread during the next dispatcher tick.
    static void Enqueue(std::function<void()> action);
    // The queue as a tickable, for the host.
    static ITickable& GetTickable();
    // Drops queued actions (tests, shutdown).
    static void Clear();
};
