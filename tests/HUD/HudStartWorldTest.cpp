/*
 * Loads the gameplay scene with prepared economy records and checks what the HUD does at the
 * start, with the store button's hint, and after a level-up. The tests set EconomyData before
 * loading, since the state at start-up depends on it, and then act through button presses or the
 * managers' own handlers. The visible result is read back from the scene, and the analytics from
 * the event file on disk.
 */
#include "../World/HudWorldFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UISystem.h"
#include "Game/HUD/UIManager.h"
#include "Game/Store/IndicationStoreButton.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Sdk/AnalyticsEventSink.h"
#include "Monetization/Services/AnalyticsType.h"
#include <fstream>

namespace {

// The real gameplay scene, with the ads and analytics layer reset per test.
class HudWorldStart : public HudWorldTest {
protected:
    // Each line of the file is one JSON event; the parameters of those with this name come back in
    // file order.
    static std::vector<nlohmann::json> AnalyticsParameters(const std::string& event) {
        std::vector<nlohmann::json> out;
        std::ifstream in(AnalyticsEventSink::FilePath());
        for (std::string line; std::getline(in, line);)
            if (auto row = nlohmann::json::parse(line, nullptr, false); row.value("event", "") == event)
                out.push_back(row["parameters"]);
        return out;
    }
    // False both for a path that finds nothing and for an object hidden by a switched-off parent.
    static bool Active(const char* path) {
        engine::GameObject* g = engine::UISystem::Find(path);
        return g && g->activeInHierarchy();
    }
    static constexpr const char* kMarker = "StoreCanvas/HUD/StoreButton/Indication";
};

} // namespace

TEST_F(HudWorldStart, StartExtendsTheInterstitialPauseAndOutsideTheTutorialShowsBannerAndHint) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "after the tutorial");
        // Both rounds run in one test, so the scene, the ads state and the event file are cleared
        // in between; otherwise the Day_3 event of the first round would also satisfy the second.
        engine::SceneManager::Shutdown();
        AdsManager::ResetForTests();
        std::remove(AnalyticsEventSink::FilePath().c_str());
        auto& eco = EconomyData::Instance();
        eco.isTutorial = tutorial;
        eco.CurrentDay = 3;
        eco.IsFridgeAvailable = true; // new furniture waits in the store
        // Read before loading, so a pause of ten seconds counted from any later moment passes; the
        // tiny slack is for rounding.
        const double before = engine::Time::unscaledTimeAsDouble();
        ASSERT_TRUE(LoadGameplay());

        EXPECT_GE(AdsManager::InterstitialTimer(), before + 10.0 - 1e-6);
        EXPECT_EQ(AdsManager::BannerStatus(), !tutorial);
        EXPECT_EQ(Active(kMarker), !tutorial);
        const auto days = AnalyticsParameters(AnalyticsType::GameData);
        EXPECT_NE(std::find(days.begin(), days.end(), nlohmann::json::parse(R"({"Days":{"Day_3":"Start"}})")),
                  days.end())
            << nlohmann::json(days).dump();
    }
}

TEST_F(HudWorldStart, StoreButtonHintFollowsNewFurnitureAndThePress) {
    auto& eco = EconomyData::Instance();
    eco.isTutorial = false;
    eco.IsChairAvailable = true;
    ASSERT_TRUE(LoadGameplay());
    ASSERT_TRUE(Active(kMarker));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/HUD/StoreButton"));
    Frames(1);
    EXPECT_FALSE(Active(kMarker)); // the press dismisses it
    // Leaving the store re-evaluates: the chairs are still new, so the marker comes back.
    StoreManager::instance()->OnClick_CloseStoreButton();
    EXPECT_TRUE(Active(kMarker));

    // Nothing new, a licence waits and its spotlight was already shown: the plain marker.
    eco.IsChairAvailable = eco.IsFridgeAvailable = eco.IsPepproniAvailable = false;
    // The first flag means a licence is waiting, the second that its spotlight is still due.
    eco.NewLicense = {true, false};
    auto* hint = engine::UISystem::Find("StoreCanvas/HUD/StoreButton")->GetComponent<IndicationStoreButton>();
    ASSERT_TRUE(hint);
    // Clears the marker left from before, so what is active next comes from Show.
    hint->OnClick();
    hint->Show();
    EXPECT_TRUE(Active(kMarker));
    EXPECT_FALSE(hint->spotlightShown());
    // First time: the spotlight on the button instead of the marker; a growth step waits behind it.
    eco.NewLicense = {true, true};
    eco.NewGrowth = {true, false};
    hint->OnClick();
    hint->Show();
    EXPECT_FALSE(Active(kMarker));
    EXPECT_TRUE(hint->spotlightShown());
    hint->OnClick();
    EXPECT_FALSE(hint->spotlightShown());
}

TEST_F(HudWorldStart, KeepPlayingShowsTheStoreButtonHintAgain) {
    auto& eco = EconomyData::Instance();
    eco.isTutorial = false;
    ASSERT_TRUE(LoadGameplay());
    Frames(1);
    auto* hint = engine::UISystem::Find("StoreCanvas/HUD/StoreButton")->GetComponent<IndicationStoreButton>();
    ASSERT_TRUE(hint);
    // Dismissed first, so the marker seen at the end has to come from the Keep Playing handler.
    hint->OnClick();
    ASSERT_FALSE(Active(kMarker));
    eco.IsPepproniAvailable = true; // the level-up unlocked something new meanwhile
    UIManager::instance()->OnClick_KeepPlayingButton();
    EXPECT_TRUE(Active(kMarker));
}

TEST_F(HudWorldStart, ALevelUpRefreshesTheStoreRows) {
    auto& eco = EconomyData::Instance();
    eco.isTutorial = false;
    eco.CurrentLicense = 1;
    ASSERT_TRUE(LoadGameplay());
    Frames(1);
    StoreManager* store = StoreManager::instance();
    ASSERT_TRUE(store);
    SideOrderUIReferences* burger = nullptr;
    for (auto& row : store->sideOrderUIReferencesList_Instantiated)
        if (row && row->sideOrderType == SideOrderTypes::Burger) burger = row.get();
    ASSERT_TRUE(burger);
    ASSERT_FALSE(burger->gameObject()->activeSelf());
    // Counted before the level-up, because that is what adds the oven's row.
    const size_t furnitureRows = store->furnitureUIReferencesList_Instantiated.size();

    // The licence moved on while the store screens were not looking.
    eco.CurrentLicense = 2;
    // Level 1 with empty progress needs five customers, so the fifth call is the level-up that
    // refreshes the rows. The licence above was written straight to the record, without a call to
    // the store.
    eco.CurrentStoreLevel = 1;
    eco.CurrentDayProgress = 0;
    for (int i = 0; i < 5; ++i)
        UIManager::instance()->IncreaseStoreLevel();
    ASSERT_EQ(eco.CurrentStoreLevel, 2);
    EXPECT_TRUE(burger->gameObject()->activeSelf());
    EXPECT_EQ(store->furnitureUIReferencesList_Instantiated.size(), furnitureRows + 1); // pepperoni oven
    EXPECT_TRUE(eco.IsPepproniAvailable);
}
