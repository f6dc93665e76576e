/*
 * Lets the analytics manager pass paid impressions to networks through one call.
 */
#pragma once
#include "Monetization/Runtime/Scripts/Ads/Core/AdRevenueInfo.h"

class IAnalyticsAdRevenueService {
public:
    virtual ~IAnalyticsAdRevenueService() = default;
    virtual void ReportAdRevenue(const AdRevenueInfo& info) = 0;
};
