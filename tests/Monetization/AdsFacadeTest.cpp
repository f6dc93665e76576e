#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"

using Ads = MonetizationServices::Ads;

class AdsFacadeTest : public MonetizationTest {};

TEST_F(AdsFacadeTest, RewardedIsNeverGrantedAndTheToastSaysWhy) {
    struct Case {
        bool online;
        const char* toast;
        bool isLong;
    };
    for (const Case c : {Case{true, "Video Ad not Available!", false},
                         Case{false, "Sorry, No Internet Connection!", true}}) {
        SCOPED_TRACE(c.toast);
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

TEST_F(AdsFacadeTest, InterstitialThatShowsNothingNeverCallsClose) {
    MonetizationServices::SDK::Initialize(); // ticks the dispatcher and delayed actions
    int closed = 0;
    EXPECT_FALSE(Ads::HasInterstitial());
    Ads::ShowInterstitial("ServedCustomer", [&] { ++closed; });
    Ads::ShowInterstitial("EndDay", nullptr);
    Ads::ExtendInterstitialTime();
    Ads::ShowInterstitial("TrashBin", [&] { ++closed; }); // inside the pause
    RunFrames(5);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(MobileToast::History().empty());
}

TEST_F(AdsFacadeTest, InterstitialPauseCountsFromNowInUnscaledTime) {
    RunFrames(60);
    engine::Time::setTimeScale(0.f);
    Ads::ExtendInterstitialTime();
    EXPECT_NEAR(AdsManager::InterstitialTimer(), engine::Time::unscaledTimeAsDouble() + 10.0, 1e-6);
    EXPECT_FALSE(AdsManager::ReadyForNextInterstitial());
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
    AdsManager::ResumeAllBanners();
    EXPECT_TRUE(AdsManager::BannerStatus());
    EXPECT_TRUE(AdsManager::MRecStatus());
}
