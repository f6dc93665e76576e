#pragma once
#include "Monetization/Services/AnalyticsType.h"
#include "Monetization/Services/BannerPosition.h"
#include "Monetization/Services/MRecPosition.h"
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The one door from the game to the ads, analytics, remote-configuration and consent layer.
// Main thread only, except Dispatcher::Add.
class MonetizationServices {
public:
    struct Ads {
        // Records that a banner is wanted; it shows as soon as one is loaded.
        static void ShowBanner();
        static void HideBanner();
        static void DestroyBanner();
        static void ShowMRec();
        static void HideMRec();
        static void DestroyMRec();
        static void RepositionBanner(BannerPosition newPosition);
        static void RepositionMRec(MRecPosition newPosition);
        // True only when the interstitial pause is over and an ad is loaded; never starts a load.
        static bool HasInterstitial();
        // May show nothing; `onAdClose` (may be null) runs only after a shown interstitial closed.
        static void ShowInterstitial(const std::string& placementName, std::function<void()> onAdClose);
        static void ExtendInterstitialTime();
        static bool HasRewarded();
        // `onRewarded` runs on the main thread only when the reward was earned; without connection or
        // without a loaded ad a system toast says so and it never runs.
        static void ShowRewarded(std::function<void()> onRewarded, const std::string& placementName);
        static void ExtendAppOpenTime();
    };

    struct Analytics {
        static void SendEvent(const std::string& eventName);
        // `parameters`: a JSON object from parameter name to value.
        static void SendEvent(const std::string& eventName, const nlohmann::json& parameters);
        // The path becomes nested parameters: {"A":{"B":"C"}} for A, B, C; one element X sends {"X":""}.
        // An empty path is refused (logged, nothing sent).
        static void SendAppMetricaEvent(const std::string& eventName,
                                        const std::vector<std::string>& parameters);
        // The nested JSON text of a path; empty text for an empty path. Any text is escaped correctly.
        static std::string GetJsonFromParams(const std::vector<std::string>& data);
        // One attribution event made from `token`, only once the attribution network is running;
        // nothing is queued before. `name` is not sent.
        static void TrackAdjustEvent(const std::string& name, const std::string& token);
    };

    struct Dispatcher {
        // Any thread: runs `action` on the main thread during the layer's next tick.
        static void Add(std::function<void()> action);
    };

    struct Internet {
        // True unless the device reports no reachability; no request is made.
        static bool IsAvaialble();
        static void ShowPanelIfRequired();
    };

    struct Remote {
        // Raised when a remote fetch completed and its values are active. Returns a token for Remove.
        static int AddOnFetchComplete(std::function<void()> cb);
        static void RemoveOnFetchComplete(int token);
        // Sets the default value of a key (bool, number or text).
        static void AddOrUpdateValue(const std::string& key, const nlohmann::json& value);
        // bool, int, float or std::string; the type's empty value when the key is unknown or of
        // another type.
        template <class T> static T GetRemoteValue(const std::string& key);
    };

    struct SDK {
        // Runs `cb` at once when the privacy policy was accepted before (returns 0), otherwise when the
        // player accepts it. The token removes a stored callback.
        static int AddOnPolicyAccepted(std::function<void()> cb);
        static void RemoveOnPolicyAccepted(int token);
        // The layer's start-up for builds in which it does not start by itself.
        static void Initialize();
        // Opens the privacy-policy link without an app-open ad on the way back.
        static void VisitPrivacyPolicy();
    };
};

template <> bool MonetizationServices::Remote::GetRemoteValue<bool>(const std::string& key);
template <> int MonetizationServices::Remote::GetRemoteValue<int>(const std::string& key);
template <> float MonetizationServices::Remote::GetRemoteValue<float>(const std::string& key);
template <> std::string MonetizationServices::Remote::GetRemoteValue<std::string>(const std::string& key);
