#pragma once
#include <functional>

class IDispatcherService {
public:
    virtual ~IDispatcherService() = default;
    // Any thread: the action runs later on the main thread.
    virtual void Enqueue(std::function<void()> action) = 0;
};
