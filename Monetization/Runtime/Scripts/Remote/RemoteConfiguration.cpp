/*
 * Converts the ads settings to and from JSON. LoadDefaults and a remote update share Overwrite, so
 * the same type checks and the same limit on the delay apply to both sources.
 */
#include "Monetization/Runtime/Scripts/Remote/RemoteConfiguration.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationConfigurationsPath.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationSettings.h"
#include <algorithm>

// Uses the same keys that Overwrite reads, so the result can be fed back to it.
nlohmann::json RemoteConfiguration::ToJson() const {
    return {{"ShowInternetPopup", ShowInternetPopup},
            {"UseAdmobCollapsible", UseAdmobCollapsible},
            {"DelayInterstitialOnRewardedAd", DelayInterstitialOnRewardedAd},
            {"DisableMaxOn2GBDevices", DisableMaxOn2GBDevices},
            {"NextInterstitialDelay", NextInterstitialDelay}};
}

void RemoteConfiguration::Overwrite(const nlohmann::json& j) {
    if (!j.is_object()) return;
    using S = MonetizationSettings;
    // Each field passes its current value as the fallback, so {"NextInterstitialDelay": 30}
    // changes the delay and leaves the four switches alone.
    ShowInternetPopup = S::Read(j, "ShowInternetPopup", ShowInternetPopup);
    UseAdmobCollapsible = S::Read(j, "UseAdmobCollapsible", UseAdmobCollapsible);
    DelayInterstitialOnRewardedAd =
        S::Read(j, "DelayInterstitialOnRewardedAd", DelayInterstitialOnRewardedAd);
    DisableMaxOn2GBDevices = S::Read(j, "DisableMaxOn2GBDevices", DisableMaxOn2GBDevices);
    // Remote text is untrusted: keep the pause within a day.
    const double delay = S::Read(j, "NextInterstitialDelay", static_cast<double>(NextInterstitialDelay));
    // Clamped as a double before the cast, since converting an out-of-range double to int is
    // undefined: -5 gives 0, 12.7 gives 12 and 1e12 gives 86400.
    NextInterstitialDelay = static_cast<int>(std::clamp(delay, 0.0, 86400.0));
}

RemoteConfiguration RemoteConfiguration::LoadDefaults() {
    // Starts from the member initialisers, which remain if the section is not a JSON object.
    RemoteConfiguration c;
    c.Overwrite(MonetizationSettings::Section(MonetizationConfigurationsPath::Remote));
    return c;
}
