/*
 * Carries the details of one paid impression to the revenue services.
 */
#pragma once
#include "Monetization/Runtime/Scripts/Ads/Core/AdFormat.h"
#include <string>

// One paid ad impression, as reported to analytics.
struct AdRevenueInfo {
    AdFormat Format = AdFormat::Interstitial;
    std::string Platform;
    std::string AdSource;
    std::string AdUnitName;
    double Revenue = 0;
    std::string Currency;
    std::string AdPlacement;

    AdRevenueInfo() = default;
    // Currency comes before revenue here, though the fields stand the other way round. The five
    // strings share a type, so the compiler does not catch two that are swapped.
    AdRevenueInfo(AdFormat format, std::string platform, std::string source, std::string unitName,
                  std::string currency, double revenue, std::string placement)
        : Format(format), Platform(std::move(platform)), AdSource(std::move(source)),
          AdUnitName(std::move(unitName)), Revenue(revenue), Currency(std::move(currency)),
          AdPlacement(std::move(placement)) {}

    std::string ToString() const;
};
