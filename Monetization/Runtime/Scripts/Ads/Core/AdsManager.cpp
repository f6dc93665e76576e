/*
 * Keeps what the game wants on screen and when full-screen ads may next appear, all in one
 * process-wide State behind S(). Show, hide and destroy calls for banners record a wish and log
 * it; nothing is drawn here. The interstitial timer is a deadline that ReadyForNextInterstitial
 * compares with the clock and ExtendInterstitialTime sets anew. Initialize queues the delayed
 * action that starts the first interstitial wait.
 */
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Engine/Core/Time.h"
#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/Internet/InternetPanelManager.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Runtime/Scripts/Misc/MobileToast.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"
#include <algorithm>
#include <cstdio>

namespace {
// Serves as the first app-open deadline, the wait set by ExtendAppOpenTime and the upper bound of
// the wait that ShowAppOpen logs.
constexpr int kNextAppOpenDelay = 10;

struct State {
    bool isInitialized = false;
    bool bannerStatus = false, mrecStatus = false;
    bool bannerWasActive = false, mrecWasActive = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    MRecPosition mrecPosition = MRecPosition::Bottom;
    // Both timers are points in time, not remaining durations. This one is on the unscaled clock
    // and appOpenTimer is not, so the two must not be compared.
    double interstitialTimer = 0;
    double appOpenTimer = kNextAppOpenDelay;
};
State& S() {
    static State s;
    return s;
}

std::string Fixed(double v, int decimals) {
    char text[48];
    // The star takes the number of decimals from the argument, so 27.5 with 2 gives 27.50.
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}
} // namespace

void AdsManager::Initialize() {
    auto& s = S();
    if (s.isInitialized) {
        Message::LogWarning(Tag::SDK, "Ads already initialized.");
        return;
    }
    // Set before the delayed action runs, so a second call in the meantime gets the warning
    // instead of queueing another action.
    s.isInitialized = true;
    DelayedActionManager::Add(
        [] {
            Message::Log(Tag::SDK, "No ad network is available on this build.");
            ExtendInterstitialTime();
        },
        2.f, "Initializing Ads");
}

bool AdsManager::IsInitialized() {
    return S().isInitialized;
}

void AdsManager::ShowBanner() {
    S().bannerStatus = true;
    Message::Log(Tag::SDK, "BannerStatus = True");
}

void AdsManager::HideBanner() {
    S().bannerStatus = false;
    Message::LogWarning(Tag::SDK, "HideBanner, Status = false");
}

void AdsManager::DestroyBanner() {
    S().bannerStatus = false;
    Message::LogWarning(Tag::SDK, "DestroyBanner, Status = false");
}

void AdsManager::RepositionBanner(BannerPosition position) {
    S().bannerPosition = position;
}

void AdsManager::ShowMRec() {
    S().mrecStatus = true;
    Message::Log(Tag::SDK, "MRecStatus = True");
}

void AdsManager::HideMRec() {
    S().mrecStatus = false;
    Message::LogWarning(Tag::SDK, "MRecStatus, Status = false");
}

void AdsManager::DestroyMRec() {
    S().mrecStatus = false;
    Message::LogWarning(Tag::SDK, "DestroyMRec, Status = false");
}

void AdsManager::RepositionMRec(MRecPosition position) {
    S().mrecPosition = position;
}

void AdsManager::HideAllBanners() {
    auto& s = S();
    // Copies the current wishes for ResumeAllBanners; a later call overwrites the copy.
    s.bannerWasActive = s.bannerStatus;
    s.mrecWasActive = s.mrecStatus;
}

void AdsManager::ResumeAllBanners() {
    // A wish that was off in the snapshot is left alone, not switched off.
    if (S().bannerWasActive) ShowBanner();
    if (S().mrecWasActive) ShowMRec();
}

bool AdsManager::ReadyForNextInterstitial() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // Strictly greater, so the exact moment of the deadline still counts as waiting. With a
    // deadline of 40 and a clock of 12.5 the log shows False and 27.50.
    const bool ready = now > S().interstitialTimer;
    // The bounds shape the logged number alone: a passed deadline shows 0.00 and a long wait at
    // most 1000.00.
    const double left = std::clamp(S().interstitialTimer - now, 0.0, 1000.0);
    Message::Log(Tag::SDK, std::string("ReadyForNextInterstitial : ") + (ready ? "True" : "False") +
                               ", TimeLeft : " + Fixed(left, 2));
    return ready;
}

bool AdsManager::HasInterstitial() {
    // No network holds an interstitial.
    return false;
}

void AdsManager::ShowInterstitial(const std::string& placementName, std::function<void()> onAdClosed) {
    (void)onAdClosed; // kept by the unit that shows the ad; nothing is shown here
    // A request during the wait goes no further than this check. The deadline is not moved here;
    // that takes a call to ExtendInterstitialTime.
    if (!ReadyForNextInterstitial()) return;
    Message::Log(Tag::SDK, "No interstitial available for placement '" + placementName + "'");
}

void AdsManager::ExtendInterstitialTime() {
    // Counted from now, so a repeated call restarts the wait instead of adding to it.
    S().interstitialTimer =
        engine::Time::unscaledTimeAsDouble() + RemoteConfigManager::Configuration().NextInterstitialDelay;
}

bool AdsManager::HasRewardedAd() {
    return false;
}

void AdsManager::ShowRewarded(const std::string& placementName, std::function<void()> userReward) {
    (void)userReward; // granted only by a rewarded ad that was watched to the end
    // Checked first so that an offline player is told about the connection rather than about a
    // missing ad.
    if (!InternetPanelManager::InternetAvailable()) {
        MobileToast::Show("Sorry, No Internet Connection!", true);
        return;
    }
    Message::Log(Tag::SDK, "No rewarded ad available for placement '" + placementName + "'");
    MobileToast::Show("Video Ad not Available!", false);
}

void AdsManager::ExtendAppOpenTime() {
    S().appOpenTimer = engine::Time::timeAsDouble() + kNextAppOpenDelay;
}

void AdsManager::ShowAppOpen() {
    // With the starting deadline of 10, a clock of 4 logs 6.00s and False. Reaching the deadline
    // is enough for True here, unlike in the interstitial check.
    const double left = std::clamp(S().appOpenTimer - engine::Time::timeAsDouble(), 0.0,
                                   static_cast<double>(kNextAppOpenDelay));
    Message::Log(Tag::SDK,
                 "AppOpen Left: " + Fixed(left, 2) + "s, isReady: " + (left <= 0 ? "True" : "False"));
}

void AdsManager::Dispose() {
    // Clears just this flag, so Initialize can run again while wishes and deadlines survive.
    S().isInitialized = false;
}

bool AdsManager::BannerStatus() {
    return S().bannerStatus;
}
bool AdsManager::MRecStatus() {
    return S().mrecStatus;
}
BannerPosition AdsManager::CurrentBannerPosition() {
    return S().bannerPosition;
}
MRecPosition AdsManager::CurrentMRecPosition() {
    return S().mrecPosition;
}
double AdsManager::InterstitialTimer() {
    return S().interstitialTimer;
}
double AdsManager::AppOpenTimer() {
    return S().appOpenTimer;
}
void AdsManager::ResetForTests() {
    S() = State{};
}
