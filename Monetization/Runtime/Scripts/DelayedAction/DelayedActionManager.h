#pragma once
#include <functional>
#include <string>

class ITickable;

class DelayedActionManager {
public:
    // Runs `action` once, on the main thread, `delay` real-time seconds from now. `actionName` (may be
    // empty) only names it in the log.
    static void Add(std::function<void()> action, float delay, const std::string& actionName = "");
    static ITickable& GetTickable();
    static void Clear();
};
