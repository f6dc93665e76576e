/*
 * Covers when the no-connection panel appears and goes, with reachability forced by an override or
 * a stored preference. A panel can be asked for directly, or come from the connection watch that
 * SDK initialization starts. While it is up, game time stands still, and a retry closes it only
 * when the connection is back.
 */
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"

using Internet = MonetizationServices::Internet;

class InternetPanelTest : public MonetizationTest {};

TEST_F(InternetPanelTest, ReachabilityFollowsThePreferenceAndTheOverride) {
    EXPECT_TRUE(Internet::IsAvaialble());
    engine::Prefs::SetInt(Reachability::kSimulateOfflineKey, 1);
    EXPECT_FALSE(Internet::IsAvaialble());
    Reachability::SetOverride(true);
    // The preference still says offline here, so the override wins over it.
    EXPECT_TRUE(Internet::IsAvaialble());
}

TEST_F(InternetPanelTest, PanelOnRequestStaysUntilRetryWhileOnline) {
    Internet::ShowPanelIfRequired();
    EXPECT_FALSE(InternetPanelManager::PanelShown());

    Reachability::SetOverride(false);
    engine::Time::setTimeScale(0.5f);
    Internet::ShowPanelIfRequired();
    Internet::ShowPanelIfRequired();
    EXPECT_TRUE(InternetPanelManager::PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    InternetPanelManager::OnRetryButtonClicked();
    EXPECT_TRUE(InternetPanelManager::PanelShown());

    Reachability::SetOverride(true);
    InternetPanelManager::OnRetryButtonClicked();
    EXPECT_FALSE(InternetPanelManager::PanelShown());
    // Closing sets the time scale to 1, not back to the 0.5 that was in force before the panel.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    int shows = 0;
    // Rows without the parameter read as an empty string and add nothing. The second request found
    // the panel already up, so it logged no second "Show".
    for (auto& row : AnalyticsRows())
        shows += row["parameters"].value("InternetPopup", "") == "Show";
    EXPECT_EQ(shows, 1);
}

TEST_F(InternetPanelTest, WatchShowsThePanelAfterStartAndRemovesItWhenOnlineAgain) {
    double now = 0;
    engine::Time::SetClock([&] { return now; });
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60.0;
            RunFrames(1);
        }
    };
    Reachability::SetOverride(false);
    MonetizationServices::SDK::Initialize(); // the shipped settings watch the connection
    frames(60);
    EXPECT_FALSE(InternetPanelManager::PanelShown());
    // The first 60 frames make one second and these 75 bring the clock to 2.25 s, so the panel has
    // to appear between the two.
    frames(75);
    EXPECT_TRUE(InternetPanelManager::PanelShown());
    Reachability::SetOverride(true);
    frames(75);
    EXPECT_FALSE(InternetPanelManager::PanelShown());
}

TEST_F(InternetPanelTest, RemoteSwitchRefusesThePanelWithAWarning) {
    RemoteConfigManager::AddOrUpdateValue("AdsSettings", R"({"ShowInternetPopup": false})");
    Reachability::SetOverride(false);
    LogCapture log;
    Internet::ShowPanelIfRequired();
    EXPECT_FALSE(InternetPanelManager::PanelShown());
    EXPECT_TRUE(log.Has(engine::Debug::Level::Warning, "[SDK] Failed to show internet panel"));
}
