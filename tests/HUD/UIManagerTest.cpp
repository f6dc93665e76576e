/*
 * Builds a small HUD from JSON and checks how UIManager changes cash, energy and store level
 * together with the labels, toasts, sounds, haptics and analytics that go with them. SetUp starts
 * from reset records, which puts cash and energy at 100. A test calls the manager and then
 * compares the EconomyData singleton and the texts on the objects with what it expects. Timed
 * effects need RunFrames to pass, and the records are reset again at the end because the singleton
 * is shared between tests.
 */
#include "Game/HUD/UIManager.h"
#include "../DataSaving/RecordFixture.h"
#include "../Support/EngineFixture.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/HUD/UIColors.h"
#include "Game/Presentation/AudioManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"

namespace {

class UIManagerTest : public testsupport::EngineFixture {
protected:
    // Records are reset before the scene is built, so the labels are filled from the starting
    // values, and the audio and haptic logs are emptied so that what they hold belongs to this
    // test alone.
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAllRecords();
        EconomyData::Instance().isTutorial = false;
        engine::AudioSystem::Init();
        engine::AudioSystem::ClearHistory();
        engine::Haptics::ResetRecord();
        AnalyticsManager::Create();
        EmptyScene();
        auto text = [](const char* name) {
            return nlohmann::json{{"name", name}, {"components", {{{"type", "Text"}}}}};
        };
        // The string fields of UIManager are paths below HUD and have to match the child names
        // further down, such as Toast/Label for the Label inside Toast. The extra pair of braces
        // around a component makes the list an array of objects rather than one object.
        nlohmann::json hud = {
            {"name", "HUD"},
            {"components",
             {{{"type", "UIManager"},
               {"toastPanel", "Toast"},
               {"toast_Text", "Toast/Label"},
               {"cash_Text", "Cash"},
               {"cashDeduction_Text", "CashChange"},
               {"energy_Text", "Energy"},
               {"energyDeduction_Text", "EnergyChange"},
               {"storeLevel_Text", "Level"},
               {"storeLevel_FillImage", "LevelBar"},
               {"levelUpPanel", "LevelUp"},
               {"levelUpShopLevel_Text", "LevelUp/Label"},
               {"currentDay_Text", "Day"}}}},
            {"children",
             {{{"name", "Toast"}, {"children", {text("Label")}}},
              text("Cash"),
              text("CashChange"),
              text("Energy"),
              text("EnergyChange"),
              text("Level"),
              {{"name", "LevelBar"}, {"components", {{{"type", "Image"}, {"fillAmount", 0}}}}},
              {{"name", "LevelUp"}, {"children", {text("Label")}}},
              text("Day")}}};
        engine::BuildObject(*engine::SceneManager::activeScene(), hud, nullptr);
        nlohmann::json audio = {{"name", "Audio"},
                                {"components", {{{"type", "AudioManager"}, {"defaultEntries", true}}}}};
        engine::BuildObject(*engine::SceneManager::activeScene(), audio, nullptr);
        RunFrames(1);
        ui = UIManager::instance();
        ASSERT_TRUE(ui);
    }
    void TearDown() override {
        // Analytics are disposed of while the engine is still up; the base class takes that down
        // last.
        AnalyticsManager::Dispose();
        ResetAllRecords();
        EngineFixture::TearDown();
    }
    // A missing object gives a text that matches no expected label, so the check fails with a
    // readable message.
    std::string TextOf(const char* path) {
        auto* g = engine::SceneManager::activeScene()->Find(std::string("HUD/") + path);
        return g ? g->GetComponent<engine::Text>()->text : "<none>";
    }
    bool Shown(const char* path) {
        auto* g = engine::SceneManager::activeScene()->Find(std::string("HUD/") + path);
        return g && g->activeSelf();
    }
    bool Played(const std::string& clip) {
        for (auto& r : engine::AudioSystem::history())
            if (r.clip == clip) return true;
        return false;
    }
    UIManager* ui = nullptr;
};

} // namespace

TEST_F(UIManagerTest, CashGainShowsTheNewBalanceAndAShortLabel) {
    EXPECT_EQ(TextOf("Cash"), "$100.00");
    EXPECT_TRUE(ui->UpdateCash(money::Cents{1250}, uicolors::Green));
    EXPECT_EQ(TextOf("Cash"), "$112.50");
    // The balance keeps two decimals, while the change label drops the trailing zero of 12.50.
    EXPECT_EQ(TextOf("CashChange"), "+$12.5");
    EXPECT_TRUE(Shown("CashChange"));
    RunFrames(125);
    EXPECT_FALSE(Shown("CashChange"));
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 112.5);
    EXPECT_TRUE(Records::FlushAll()); // the writer may still be at it
    EXPECT_NE(engine::fs::ReadFile(EconomyData::DataPath()).value_or("").find("\"cash\":112.5"),
              std::string::npos);
}

TEST_F(UIManagerTest, ACostAboveTheBalanceIsRefusedNotClamped) {
    EconomyData::Instance().cash = 120;
    EXPECT_FALSE(ui->UpdateCash(money::Cents{50000}, uicolors::Red));
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 120.0);
    EXPECT_EQ(TextOf("Toast/Label"), "Not Enough Cash!");
    EXPECT_TRUE(Played("WrongSelectionUI"));
    // Counted before the energy refusal, which could add a warning of its own.
    EXPECT_EQ(engine::Haptics::count(engine::HapticKind::Warning), 1);
    EXPECT_FALSE(ui->TrySpendEnergy(101));
    EXPECT_EQ(EconomyData::Instance().energy, 100);
    EXPECT_EQ(TextOf("Toast/Label"), "Not Enough Energy!");
    // Spending exactly the balance is fine.
    EXPECT_TRUE(ui->TrySpendCash(money::Cents{12000}));
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 0.0);
}

TEST_F(UIManagerTest, MoneyIsExactToTheCent) {
    // Adding 0.1 ten times in floating point would drift; in cents it is 10000 + 100 = 10100.
    for (int i = 0; i < 10; ++i)
        ui->UpdateCash(money::Cents{10}, uicolors::Green);
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 101.0);
    // The colour decides the direction: Red takes a positive amount away, Green adds it.
    ui->UpdateCash(money::Cents{30}, uicolors::Red);
    EXPECT_EQ(TextOf("Cash"), "$100.70");
    EXPECT_FALSE(ui->UpdateCash(money::Cents{-500}, uicolors::Red)); // no gift by a negative cost
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 100.7);
}

TEST_F(UIManagerTest, LargeBalancesAndAmountsKeepEveryCent) {
    // The second balance, 167772.16, is 16777216 cents, or 2 to the 24th, and single precision
    // cannot hold the next whole number, so a float would lose the added cent. Each round sets its
    // own balance, and the last leaves the one cent used below the loop.
    struct Case {
        double balance;
        int64_t cents;
        bool gain;
        const char* shown;
        const char* label;
    } cases[] = {
        {200000.00, 17000001, false, "$29999.99", "-$170000.01"},
        {167772.16, 1, true, "$167772.17", "+$0.01"},
        {9999999.99, 1, true, "$10000000.00", "+$0.01"},
        {1000000.00, 99999999, false, "$0.01", "-$999999.99"},
    };
    for (const Case& c : cases) {
        EconomyData::Instance().cash = c.balance;
        EXPECT_TRUE(ui->UpdateCash(money::Cents{c.cents}, c.gain ? uicolors::Green : uicolors::Red))
            << c.shown;
        EXPECT_EQ(TextOf("Cash"), c.shown);
        EXPECT_EQ(TextOf("CashChange"), c.label);
    }
    EXPECT_FALSE(ui->TrySpendCash(money::Cents{2})); // one cent left
    EXPECT_EQ(money::ToCents(EconomyData::Instance().cash), 1);
}

TEST_F(UIManagerTest, QuickEnergySpendsBothCount) {
    ui->UpdateEnergy(5, uicolors::Red, "");
    ui->UpdateEnergy(5, uicolors::Red, "");
    EXPECT_EQ(EconomyData::Instance().energy, 90);
    // The label shows the latest change, while the energy total holds both.
    EXPECT_EQ(TextOf("EnergyChange"), "-5");
    EXPECT_FALSE(ui->UpdateEnergy(0, uicolors::Green));
}

// Level n needs 5 * n customers, but the bar fills in rounded float steps. Where these add up to
// just under full, one more customer is needed: level 8 takes 41 rather than 40, while level 3
// takes exactly 15.
TEST_F(UIManagerTest, StoreLevelStepsFollowSinglePrecision) {
    // Customers needed to leave each level.
    auto stepsFrom = [&](int level) {
        auto& eco = EconomyData::Instance();
        eco.CurrentStoreLevel = level;
        eco.CurrentDayProgress = 0;
        // The bar's fill counts towards the level-up as well as the saved progress, so both go
        // back to 0, or the leftover of one level could shorten the next.
        engine::SceneManager::activeScene()->Find("HUD/LevelBar")->GetComponent<engine::Image>()->fillAmount =
            0;
        int steps = 0;
        while (eco.CurrentStoreLevel == level && steps < 1000) {
            ui->IncreaseStoreLevel();
            ++steps;
        }
        return steps;
    };
    const std::pair<int, int> table[] = {{1, 5},   {2, 10},  {8, 41},  {10, 51},  {11, 56}, {12, 61},
                                         {15, 76}, {16, 81}, {19, 96}, {20, 101}, {3, 15}};
    for (auto [level, steps] : table)
        EXPECT_EQ(stepsFrom(level), steps) << "level " << level;
}

TEST_F(UIManagerTest, LevelUpPanelAndStalledSaves) {
    for (int i = 0; i < 5; ++i)
        ui->IncreaseStoreLevel();
    EXPECT_EQ(EconomyData::Instance().CurrentStoreLevel, 2);
    EXPECT_TRUE(ui->isLevelUpPanelOpen);
    EXPECT_EQ(TextOf("LevelUp/Label"), "Shop Level 2");
    EXPECT_EQ(TextOf("Level"), "2");
    EXPECT_TRUE(Played("StoreLevelUp"));
    ui->OnClick_KeepPlayingButton();
    EXPECT_FALSE(Shown("LevelUp"));

    // A save whose bar is already full levels up on the next customer instead of stalling.
    engine::SceneManager::activeScene()->Find("HUD/LevelBar")->GetComponent<engine::Image>()->fillAmount =
        1.f;
    // One call is enough here, although level 2 takes ten customers from an empty bar.
    ui->IncreaseStoreLevel();
    EXPECT_EQ(EconomyData::Instance().CurrentStoreLevel, 3);
    // A level of 0 steps as level 1.
    EconomyData::Instance().CurrentStoreLevel = 0;
    ui->IncreaseStoreLevel();
    // One step of level 1 is 1 / 5 = 0.2, which also shows that the progress began again from 0.
    EXPECT_FLOAT_EQ(EconomyData::Instance().CurrentDayProgress, 0.2f);
}

TEST_F(UIManagerTest, HapticsFollowTheSetting) {
    ui->Haptic_LightImpact();
    EXPECT_EQ(engine::Haptics::count(engine::HapticKind::Selection), 1);
    EconomyData::Instance().Haptics = false;
    ui->Haptic_LightImpact();
    ui->Haptic_Failure();
    // playCount is the total over the kinds, so the one play is the impact from before the setting
    // was switched off.
    EXPECT_EQ(engine::Haptics::playCount(), 1);
}

TEST_F(UIManagerTest, ANewToastReplacesTheOldOne) {
    ui->ShowToast("first", uicolors::White);
    RunFrames(60);
    ui->ShowToast("second", uicolors::Yellow);
    EXPECT_EQ(TextOf("Toast/Label"), "second");
    // Now 160 frames after the first toast but 100 after the second, which is gone by 130 frames
    // of its own.
    RunFrames(100);
    EXPECT_TRUE(Shown("Toast")); // the first toast's timer no longer hides it
    RunFrames(30);
    EXPECT_FALSE(Shown("Toast"));
}

TEST_F(UIManagerTest, SpendingAndLevelUpsAreReported) {
    ui->UpdateEnergy(3, uicolors::Red, "storeBoost");
    auto& eco = EconomyData::Instance();
    eco.CurrentStoreLevel = 4;
    // Level 4 takes 5 * 4 = 20 customers.
    for (int i = 0; i < 20; ++i)
        ui->IncreaseStoreLevel();
    EXPECT_EQ(eco.CurrentStoreLevel, 5);
    // The events are matched as raw text, so the spacing and the level written as a string both
    // count.
    const std::string events =
        engine::fs::ReadFile(engine::fs::Join(engine::Application::persistentDataPath(), "analytics.jsonl"))
            .value_or("");
    EXPECT_NE(events.find(R"({"Energy":"storeBoost"})"), std::string::npos) << events;
    EXPECT_NE(events.find(R"({"Economy":{"StoreLevel":"5"}})"), std::string::npos) << events;
}
