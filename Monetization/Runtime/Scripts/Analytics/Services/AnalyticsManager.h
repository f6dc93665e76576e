#pragma once
#include "Monetization/Runtime/Scripts/Ads/Core/AdRevenueInfo.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/IAnalyticsAdRevenueService.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/IAnalyticsEventsService.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/IAnalyticsInitialization.h"
#include <memory>
#include <string>
#include <vector>

class AdjustAnalyticsNetwork;

// Routes events and ad revenue to the analytics networks. Main thread, except ReportAdRevenue.
class AnalyticsManager {
public:
    // Builds the networks (once; again after Dispose).
    static void Create();
    static bool IsCreated();
    static void Initialize();
    static void SendEvent(const std::string& eventName);
    // A null `parameters` sends the bare event.
    static void SendEvent(const std::string& eventName, const nlohmann::json& parameters);
    static void ReportAdRevenue(const AdRevenueInfo& info);
    // Null until Create.
    static AdjustAnalyticsNetwork* Adjust();
    // Empties every list; events then go nowhere.
    static void Dispose();

    // Replaces the events networks (tests, new stand-ins).
    static void SetEventsNetworks(std::vector<std::shared_ptr<IAnalyticsEventsService>> networks);
};
