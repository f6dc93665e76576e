#pragma once
#include "Monetization/Runtime/Scripts/Analytics/Services/IAnalyticsInitialization.h"
#include <string>

// Attribution service. Starts only with an app token from the settings; until then it tracks nothing.
class AdjustAnalyticsNetwork : public IAnalyticsInitialization {
public:
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    // One event made from the token; nothing (and nothing queued) before Initialize succeeded.
    bool TrackEvent(const std::string& eventToken);

private:
    bool initialized_ = false;
};
