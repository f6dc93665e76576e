/*
 * Passes the game's calls on to the managers for ads, analytics, remote configuration,
 * connectivity, consent and start-up, and keeps no state of its own. Callbacks are moved into the
 * manager, and the token it returns is handed back unchanged, so it must go to the matching Remove
 * function. Two parts do a little more: analytics turns a list of names into nested JSON before
 * sending, and the remote look-ups drop the source and return the bare value.
 */
#include "Monetization/Services/MonetizationServices.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AdjustAnalyticsNetwork.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Monetization/Runtime/Scripts/Dispatcher/ThreadDispatcher.h"
#include "Monetization/Runtime/Scripts/Internet/InternetPanelManager.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"

// Ads

void MonetizationServices::Ads::ShowBanner() {
    AdsManager::ShowBanner();
}
void MonetizationServices::Ads::HideBanner() {
    AdsManager::HideBanner();
}
void MonetizationServices::Ads::DestroyBanner() {
    AdsManager::DestroyBanner();
}
void MonetizationServices::Ads::ShowMRec() {
    AdsManager::ShowMRec();
}
void MonetizationServices::Ads::HideMRec() {
    AdsManager::HideMRec();
}
void MonetizationServices::Ads::DestroyMRec() {
    AdsManager::DestroyMRec();
}
void MonetizationServices::Ads::RepositionBanner(BannerPosition p) {
    AdsManager::RepositionBanner(p);
}
void MonetizationServices::Ads::RepositionMRec(MRecPosition p) {
    AdsManager::RepositionMRec(p);
}
bool MonetizationServices::Ads::HasInterstitial() {
    return AdsManager::HasInterstitial();
}

void MonetizationServices::Ads::ShowInterstitial(const std::string& placementName,
                                                 std::function<void()> onAdClose) {
    AdsManager::ShowInterstitial(placementName, std::move(onAdClose));
}

void MonetizationServices::Ads::ExtendInterstitialTime() {
    AdsManager::ExtendInterstitialTime();
}
bool MonetizationServices::Ads::HasRewarded() {
    return AdsManager::HasRewardedAd();
}

void MonetizationServices::Ads::ShowRewarded(std::function<void()> onRewarded,
                                             const std::string& placementName) {
    // The manager takes the placement first and the callback second, the reverse of this
    // function's order.
    AdsManager::ShowRewarded(placementName, std::move(onRewarded));
}

void MonetizationServices::Ads::ExtendAppOpenTime() {
    AdsManager::ExtendAppOpenTime();
}

// Analytics

namespace {
// {"a":{"b":"c"}} for a, b, c; "x" for x alone; null for nothing.
nlohmann::json NestedFromPath(const std::vector<std::string>& data) {
    if (data.empty()) return nullptr;
    // The last name is the innermost value, so a single name stays a plain JSON string rather than
    // an object.
    nlohmann::json node = data.back();
    // Wraps from the inside out; testing before decrementing lets the unsigned index reach 0 and
    // stop. For a, b, c the node starts as "c", i = 1 makes {"b":"c"} and i = 0 makes
    // {"a":{"b":"c"}}.
    for (size_t i = data.size() - 1; i-- > 0;) {
        nlohmann::json parent = nlohmann::json::object();
        // Moving the node avoids copying the growing tree at each level.
        parent[data[i]] = std::move(node);
        node = std::move(parent);
    }
    return node;
}
} // namespace

void MonetizationServices::Analytics::SendEvent(const std::string& eventName) {
    AnalyticsManager::SendEvent(eventName);
}

void MonetizationServices::Analytics::SendEvent(const std::string& eventName,
                                                const nlohmann::json& parameters) {
    AnalyticsManager::SendEvent(eventName, parameters);
}

void MonetizationServices::Analytics::SendAppMetricaEvent(const std::string& eventName,
                                                          const std::vector<std::string>& parameters) {
    if (parameters.empty()) {
        Message::LogError(Tag::CustomEvent, "Event '" + eventName + "' has no parameters; not sent.");
        return;
    }
    // NestedFromPath would return a bare string for one name, but event parameters have to be an
    // object, so the name becomes a key with empty text.
    if (parameters.size() == 1) {
        AnalyticsManager::SendEvent(eventName, nlohmann::json{{parameters.front(), ""}});
        return;
    }
    AnalyticsManager::SendEvent(eventName, NestedFromPath(parameters));
}

// For one name this differs from what SendAppMetricaEvent sends: X gives the quoted text "X" here,
// not {"X":""}.
std::string MonetizationServices::Analytics::GetJsonFromParams(const std::vector<std::string>& data) {
    // Without this check the null node would be dumped as the text null.
    if (data.empty()) return {};
    // Invalid UTF-8 in a name is replaced instead of making dump throw.
    return NestedFromPath(data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void MonetizationServices::Analytics::TrackAdjustEvent(const std::string& name, const std::string& token) {
    (void)name;
    // A null pointer means there is no network to track with, and the event is dropped without a
    // log entry.
    if (AdjustAnalyticsNetwork* adjust = AnalyticsManager::Adjust()) adjust->TrackEvent(token);
}

// Dispatcher

void MonetizationServices::Dispatcher::Add(std::function<void()> action) {
    ThreadDispatcher::Enqueue(std::move(action));
}

// Internet

bool MonetizationServices::Internet::IsAvaialble() {
    return InternetPanelManager::InternetAvailable();
}
void MonetizationServices::Internet::ShowPanelIfRequired() {
    InternetPanelManager::ShowIfNoInternetAvailable();
}

// Remote

int MonetizationServices::Remote::AddOnFetchComplete(std::function<void()> cb) {
    // The callback is stored in the service active now and is lost when that service is replaced
    // or disposed of. It runs on whichever thread raises the event, so work for the main thread
    // should go through Dispatcher::Add.
    return RemoteConfigManager::AddOnFetchComplete(std::move(cb));
}

void MonetizationServices::Remote::RemoveOnFetchComplete(int token) {
    RemoteConfigManager::RemoveOnFetchComplete(token);
}

// A default under "AdsSettings" also feeds the ads settings. It must be text that holds a JSON
// object, as a JSON object itself does not convert to text and is ignored. Set it before the
// settings are first used: afterwards they are read again only when a fetch completes.
void MonetizationServices::Remote::AddOrUpdateValue(const std::string& key, const nlohmann::json& value) {
    RemoteConfigManager::AddOrUpdateValue(key, value);
}

// Numbers convert too: 0 is false and any other number, such as 0.5, is true. The text "true" is
// not converted and gives false.
template <> bool MonetizationServices::Remote::GetRemoteValue<bool>(const std::string& key) {
    return RemoteConfigManager::GetRemoteValue<bool>(key).Value;
}
// A stored true reads as 1, while 2.5 is not rounded and reads as 0.
template <> int MonetizationServices::Remote::GetRemoteValue<int>(const std::string& key) {
    return RemoteConfigManager::GetRemoteValue<int>(key).Value;
}
// Whole numbers are accepted, so 3 reads as 3.0; a flag is not and reads as 0.
template <> float MonetizationServices::Remote::GetRemoteValue<float>(const std::string& key) {
    return RemoteConfigManager::GetRemoteValue<float>(key).Value;
}
// Numbers and flags come back as their JSON text, for example 5 as "5" and true as "true".
template <> std::string MonetizationServices::Remote::GetRemoteValue<std::string>(const std::string& key) {
    return RemoteConfigManager::GetRemoteValue<std::string>(key).Value;
}

// SDK

int MonetizationServices::SDK::AddOnPolicyAccepted(std::function<void()> cb) {
    return PrivacyPolicyPanel::AddPolicyAccepted(std::move(cb));
}

void MonetizationServices::SDK::RemoveOnPolicyAccepted(int token) {
    PrivacyPolicyPanel::RemovePolicyAccepted(token);
}

void MonetizationServices::SDK::Initialize() {
    MonetizationInitializeOnLoad::Initialize();
}

void MonetizationServices::SDK::VisitPrivacyPolicy() {
    MonetizationInitializeOnLoad::VisitPrivacyPolicy();
}
