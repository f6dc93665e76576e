#pragma once
#include <nlohmann/json.hpp>

// Ads pacing and switches tuned remotely (the "AdsSettings" value).
struct RemoteConfiguration {
    bool ShowInternetPopup = true;
    bool UseAdmobCollapsible = true;
    bool DelayInterstitialOnRewardedAd = true;
    bool DisableMaxOn2GBDevices = true;
    int NextInterstitialDelay = 10;

    nlohmann::json ToJson() const;
    // Fields present with the right type replace ours; others keep their values.
    void Overwrite(const nlohmann::json& j);
    // The authored defaults from the settings file.
    static RemoteConfiguration LoadDefaults();
};
