/*
 * Numbers the ad formats and maps each one to the text used in logs and analytics records.
 */
#pragma once
#include <string_view>

enum class AdFormat {
    Interstitial = 0,
    Rewarded = 1,
    AppOpen = 2,
    Banner = 3,
    MRec = 4,
    CollapsibleBanner = 5
};

constexpr std::string_view AdFormatName(AdFormat f) {
    switch (f) {
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::AppOpen:
        return "AppOpen";
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::MRec:
        return "MRec";
    case AdFormat::CollapsibleBanner:
        return "CollapsibleBanner";
    }
    /* Reached by a number cast to AdFormat that matches no enumerator, such as 6. */
    return "Unknown";
}
