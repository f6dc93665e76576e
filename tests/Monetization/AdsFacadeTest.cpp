/*
 * Drives the ad calls the game uses and checks what they leave behind: rewards, close callbacks,
 * toasts, the pause between interstitials and the banner wishes. Calls go in through the Ads
 * facade, while results are mostly read from the static AdsManager and the toast history that it
 * shares with other code. RunFrames moves time on, so late callbacks get a chance to arrive. The
 * two disabled tests describe the same calls when an ad does fill.
 */
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"
#include <thread>

using Ads = MonetizationServices::Ads;

class AdsFacadeTest : public MonetizationTest {};

// With no ad network on this build nothing ever fills: these check the no-fill path.
TEST_F(AdsFacadeTest, WithNoFillRewardedGrantsNothingAndTheToastSaysWhy) {
    struct Case {
        bool online;
        const char* toast;
        bool isLong;
    };
    for (const Case c : {Case{true, "Video Ad not Available!", false},
                         Case{false, "Sorry, No Internet Connection!", true}}) {
        SCOPED_TRACE(c.toast);
        // The history outlives one pass of the loop, so it is cleared to let the size check count
        // only this case's toast.
        MobileToast::ClearHistory();
        Reachability::SetOverride(c.online);
        int rewarded = 0;
        EXPECT_FALSE(Ads::HasRewarded());
        Ads::ShowRewarded([&] { ++rewarded; }, "OvenBoost");
        RunFrames(3); // nothing arrives later either
        EXPECT_EQ(rewarded, 0);
        const auto toasts = MobileToast::History();
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].message, c.toast);
        EXPECT_EQ(toasts[0].isLong, c.isLong);
    }
}

TEST_F(AdsFacadeTest, WithNoFillInterstitialShowsNothingAndCloseIsNotCalled) {
    MonetizationServices::SDK::Initialize(); // ticks the dispatcher and delayed actions
    int closed = 0;
    EXPECT_FALSE(Ads::HasInterstitial());
    Ads::ShowInterstitial("ServedCustomer", [&] { ++closed; });
    Ads::ShowInterstitial("EndDay", nullptr);
    Ads::ExtendInterstitialTime();
    // Neither an empty network nor the pause may run the close callback, so callers cannot count
    // on it to carry the game on.
    Ads::ShowInterstitial("TrashBin", [&] { ++closed; }); // inside the pause
    RunFrames(5);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(MobileToast::History().empty());
}

TEST_F(AdsFacadeTest, InterstitialPauseCountsFromNowInUnscaledTime) {
    RunFrames(60);
    // With the game frozen, scaled time stands still. The pause must still run out, so it is
    // measured on the unscaled clock.
    engine::Time::setTimeScale(0.f);
    Ads::ExtendInterstitialTime();
    EXPECT_NEAR(AdsManager::InterstitialTimer(), engine::Time::unscaledTimeAsDouble() + 10.0, 1e-6);
    EXPECT_FALSE(AdsManager::ReadyForNextInterstitial());
    // Eleven seconds of frames, one more than the ten-second pause.
    RunFrames(11 * 60);
    EXPECT_TRUE(AdsManager::ReadyForNextInterstitial());
}

TEST_F(AdsFacadeTest, BannerAndMRecWishesAreRecorded) {
    Ads::ShowBanner();
    Ads::ShowMRec();
    Ads::RepositionBanner(BannerPosition::Top);
    Ads::RepositionMRec(MRecPosition::CenterLeft);
    EXPECT_TRUE(AdsManager::BannerStatus());
    EXPECT_TRUE(AdsManager::MRecStatus());
    EXPECT_EQ(AdsManager::CurrentBannerPosition(), BannerPosition::Top);
    EXPECT_EQ(AdsManager::CurrentMRecPosition(), MRecPosition::CenterLeft);

    AdsManager::HideAllBanners();
    Ads::HideBanner();
    Ads::DestroyMRec();
    EXPECT_FALSE(AdsManager::BannerStatus());
    EXPECT_FALSE(AdsManager::MRecStatus());
    // Both wishes were withdrawn above, yet resuming sets both again without a new Show call.
    AdsManager::ResumeAllBanners();
    EXPECT_TRUE(AdsManager::BannerStatus());
    EXPECT_TRUE(AdsManager::MRecStatus());
}

// Pending until the stand-in ad networks fill and show ads: switch these on then (drop DISABLED_).
TEST_F(AdsFacadeTest, DISABLED_AWatchedRewardedAdGrantsOnceOnTheMainThread) {
    MonetizationServices::SDK::Initialize();
    RunFrames(120); // the stand-in network loads an ad
    ASSERT_TRUE(Ads::HasRewarded());
    int granted = 0;
    std::thread::id where;
    Ads::ShowRewarded(
        [&] {
            ++granted;
            where = std::this_thread::get_id();
        },
        "OvenBoost");
    RunFrames(60 * 35); // watched to the end
    EXPECT_EQ(granted, 1);
    // The body runs on the main thread, so equal ids prove that the reward came there and may
    // touch game objects.
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(AdsFacadeTest, DISABLED_AShownInterstitialCallsCloseExactlyOnce) {
    MonetizationServices::SDK::Initialize();
    RunFrames(120);
    ASSERT_TRUE(Ads::HasInterstitial());
    int closed = 0;
    Ads::ShowInterstitial("ServedCustomer", [&] { ++closed; });
    RunFrames(60 * 35);
    EXPECT_EQ(closed, 1);
}
