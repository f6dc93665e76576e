/*
 * Follows the layer from initialization to the consent step, with stored preferences, log lines
 * and a hand-set clock as evidence. Initialization counts a session, adds default remote values
 * and installs the tick that later runs queued and delayed work. Accepting the policy then starts
 * a delay of about a second before consent. Link opening and the format of tagged log lines are
 * tested apart from that path.
 */
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"
#include <limits>
#include <utility>

class StartupTest : public MonetizationTest {};

TEST_F(StartupTest, InitializeCountsTheSessionOnceAndInstallsTheTick) {
    engine::Prefs::SetInt("QZPrefs_SessionCount", 4);
    MonetizationServices::SDK::Initialize();
    MonetizationServices::SDK::Initialize();
    // Two calls take the count from 4 to 5, not 6, as the second finds the layer already
    // initialized.
    EXPECT_EQ(engine::Prefs::GetInt("QZPrefs_SessionCount"), 5);
    EXPECT_TRUE(MonetizationInitializeOnLoad::IsInitialized());
    EXPECT_EQ(RemoteConfigManager::GetRemoteValue<float>("Zuzoze_MaxValue").Value, 0.15f);
    EXPECT_FALSE(RemoteConfigManager::GetRemoteValue<bool>("Zuzoze_Enabled").Value);

    bool ran = false;
    MonetizationServices::Dispatcher::Add([&] { ran = true; });
    RunFrames(1);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(MonetizationInitializeOnLoad::SDKsFlag());
}

TEST_F(StartupTest, SessionCountStopsAtTheLargestIntAndMendsANegativeOne) {
    const int max = std::numeric_limits<int>::max();
    for (const auto& [stored, expected] : {std::pair{max - 1, max}, {max, max}, {-7, 1}}) {
        // Without a shutdown, activation would count only the first case. The largest int stays as
        // it is instead of overflowing, and -7 is treated as 0 before counting, which gives 1.
        MonetizationInitializeOnLoad::Shutdown();
        engine::Prefs::SetInt("QZPrefs_SessionCount", stored);
        MonetizationInitializeOnLoad::Activate();
        EXPECT_EQ(engine::Prefs::GetInt("QZPrefs_SessionCount"), expected) << "stored " << stored;
    }
}

TEST_F(StartupTest, PolicyAcceptanceLeadsToTheConsentStepAboutOneSecondLater) {
    double now = 0;
    engine::Time::SetClock([&] { return now; });
    MonetizationServices::SDK::Initialize();
    LogCapture log;
    RunFrames(1);
    EXPECT_FALSE(log.Has(engine::Debug::Level::Info, "[SDK] On Privacy Policy panel accepted."));
    PrivacyPolicyPanel::Accept();
    EXPECT_TRUE(log.Has(engine::Debug::Level::Info, "[SDK] On Privacy Policy panel accepted."));
    now += 0.5;
    RunFrames(1);
    EXPECT_FALSE(log.Has(engine::Debug::Level::Warning, "[UMP]"));
    // The clock now stands 1.1 s after acceptance; at 0.5 s the consent step had not yet logged
    // anything.
    now += 0.6;
    RunFrames(1);
    EXPECT_TRUE(log.Has(engine::Debug::Level::Warning, "[UMP]"));
}

TEST_F(StartupTest, VisitPrivacyPolicyExtendsTheAppOpenPauseAndOpensOnlyWebLinks) {
    struct Case {
        const char* link;
        bool opened;
    };
    for (const Case c : {Case{"https://www.example.com/privacy", true}, Case{"file:///etc/passwd", false}}) {
        SCOPED_TRACE(c.link);
        WriteContent("Configurations/MonetizationSettings",
                     {{"PrivacyPolicyPanel", {{"PrivacyPolicyLink", c.link}}}});
        // Time moves on before each visit, so in the second case the pause left by the first would
        // end too early to match. The refused file link must extend the pause too.
        RunFrames(30);
        LogCapture log;
        MonetizationServices::SDK::VisitPrivacyPolicy();
        EXPECT_NEAR(AdsManager::AppOpenTimer(), engine::Time::timeAsDouble() + 10.0, 1e-6);
        EXPECT_EQ(log.Has(engine::Debug::Level::Info, std::string("OpenURL (headless): ") + c.link),
                  c.opened);
    }
}

TEST_F(StartupTest, TaggedLinesCarryTheTagNameInBrackets) {
    LogCapture log;
    Message::Log(Tag::Admob, "AppStateChanged: Foreground");
    Message::LogWarning(Tag::AppCycle, "OnApplicationPause : True");
    // This stops the test when a line is missing, before the indexing below could read past the
    // end.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "[Admob] AppStateChanged: Foreground");
    EXPECT_EQ(log.lines[1].level, engine::Debug::Level::Warning);
    EXPECT_EQ(log.lines[1].text, "[AppCycle] OnApplicationPause : True");
}
