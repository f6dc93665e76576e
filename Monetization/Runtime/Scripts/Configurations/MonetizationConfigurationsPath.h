/*
 * Names the settings file and its sections for MonetizationSettings::Section. The text must match
 * the file's keys exactly, since a section that is not found reads as an empty object and its
 * fields fall back to defaults.
 */
#pragma once

// Where the monetization settings live: one content file, one section per configuration.
struct MonetizationConfigurationsPath {
    static constexpr const char* File = "Configurations/MonetizationSettings";
    static constexpr const char* SDK = "SDKConfiguration";
    static constexpr const char* Adjust = "AdjustToken";
    static constexpr const char* AdUnits = "AdUnitsSettings";
    static constexpr const char* Consent = "ConsentDebugging";
    static constexpr const char* Internet = "InternetPopupSettings";
    static constexpr const char* Privacy = "PrivacyPolicyPanel";
    static constexpr const char* Remote = "DefaultRemoteSettings";
    static constexpr const char* AppMetrica = "AppMetricaSettings";
};
