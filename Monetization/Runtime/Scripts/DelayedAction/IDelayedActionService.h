/*
 * Abstract interface for scheduling a callable to run after a delay.
 */
#pragma once
#include <functional>
#include <string>

class IDelayedActionService {
public:
    virtual ~IDelayedActionService() = default;
    virtual void AddAction(std::function<void()> action, float delay, const std::string& actionName) = 0;
};
