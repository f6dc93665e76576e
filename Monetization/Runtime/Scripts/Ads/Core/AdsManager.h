#pragma once
#include "Monetization/Services/BannerPosition.h"
#include "Monetization/Services/MRecPosition.h"
#include <functional>
#include <string>

// Decides whether and where an ad is shown. This build has no ad network, so no ad is ever ready:
// interstitials show nothing, rewarded requests tell the player so, and banner wishes are remembered
// for when a network delivers one.
class AdsManager {
public:
    static void Initialize();
    static bool IsInitialized();

    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void RepositionBanner(BannerPosition position);
    static void ShowMRec();
    static void HideMRec();
    static void DestroyMRec();
    static void RepositionMRec(MRecPosition position);
    static void HideAllBanners();
    static void ResumeAllBanners();

    static bool HasInterstitial();
    static bool ReadyForNextInterstitial();
    // `onAdClosed` runs only after an interstitial was really shown and closed.
    static void ShowInterstitial(const std::string& placementName, std::function<void()> onAdClosed);
    static void ExtendInterstitialTime();
    static bool HasRewardedAd();
    // `userReward` runs on the main thread only when the player earned the reward.
    static void ShowRewarded(const std::string& placementName, std::function<void()> userReward);
    static void ExtendAppOpenTime();
    static void ShowAppOpen();
    static void Dispose();

    // What the game currently wants on screen.
    static bool BannerStatus();
    static bool MRecStatus();
    static BannerPosition CurrentBannerPosition();
    static MRecPosition CurrentMRecPosition();
    static double InterstitialTimer();
    static double AppOpenTimer();
    // Back to the process-start state.
    static void ResetForTests();
};
