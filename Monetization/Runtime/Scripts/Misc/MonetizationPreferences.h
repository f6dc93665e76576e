/*
 * Ties the layer's stored flags and its session counter to fixed keys, together with the value
 * each one reads as until something is stored.
 */
#pragma once
#include "Monetization/Runtime/Scripts/Misc/Preferences.h"

// The persistent preferences of the monetization layer.
struct MonetizationPreferences {
    static inline const Preferences<bool> PrivacyPolicy{"QZPrefs_PrivacyPolicy", false};
    static inline const Preferences<bool> ConsentEuropeanArea{"QZPrefs_ConsentEuropeanArea", false};
    static inline const Preferences<int> SessionCount{"QZPrefs_SessionCount", 0};
    static inline const Preferences<bool> HasUserConsent_UMP{"QZPrefs_HasUserConsent_UMP", false};
    // Unlike the other flags here, this one reads as true while its key is absent.
    static inline const Preferences<bool> PersonalizedAds{"QZPrefs_PersonalizedAds", true};
};
