#pragma once
#include "Monetization/Runtime/Scripts/Analytics/Services/IAnalyticsAdRevenueService.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/IAnalyticsEventsService.h"

// Events network that records every event and ad revenue in the local analytics file.
class LocalEventsNetwork : public IAnalyticsEventsService, public IAnalyticsAdRevenueService {
public:
    static constexpr const char* NetworkName = "Local";
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const nlohmann::json& parameters) override;
    void ReportAdRevenue(const AdRevenueInfo& info) override;
};
