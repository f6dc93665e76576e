/*
 * Lets the analytics manager start its networks through a common base.
 */
#pragma once

class IAnalyticsInitialization {
public:
    virtual ~IAnalyticsInitialization() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};
