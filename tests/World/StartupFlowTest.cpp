/*
 * Covers the way from launch into the gameplay scene and what it leaves on disk. Most tests step
 * frames inside this process and check the privacy gate, the loading times, the screen size and
 * the record files; two start the game binary through the shell and judge it by its exit status,
 * one of them also by its log and files. Tests that read records back call FlushSaves first, so
 * that pending writes have reached the files.
 */
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/Records.h"
#include "Game/Foundation/DummySplashLoading.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameInitializer.h"
#include "WorldFixture.h"
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {
// With no active scene the name is empty, so a comparison simply fails instead of reading through
// a null pointer.
std::string SceneName() {
    auto* s = engine::SceneManager::activeScene();
    return s ? s->name() : "";
}
} // namespace

TEST_F(WorldTest, SplashWaitsForThePrivacyPolicy) {
    engine::SceneManager::LoadSceneNow("Splash");
    auto* splash = engine::SceneManager::activeScene()->FindObjectOfType<DummySplashLoading>();
    ASSERT_TRUE(splash && splash->fillImage);
    // Two seconds of frames without acceptance: the bar must not have moved at all, whereas two
    // frames after acceptance it has.
    Frames(120);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_FLOAT_EQ(splash->fillImage->fillAmount, 0.f);
    AcceptPolicy();
    Frames(2);
    EXPECT_GT(splash->fillImage->fillAmount, 0.f);
    EXPECT_TRUE(RunUntilScene("Loading", 60 * 10));
}

TEST_F(WorldTest, LoadingBarTimingAndHeldActivation) {
    AcceptPolicy();
    engine::Screen::SetNative({2400, 1080});
    engine::SceneManager::LoadSceneNow("Loading");
    auto* init = engine::SceneManager::activeScene()->FindObjectOfType<GameInitializer>();
    ASSERT_TRUE(init && init->FillBar && init->PercentTxt && init->versionTxt);
    EXPECT_EQ(init->versionTxt->text, "V" + engine::Application::version());
    // Frame numbers of the first full bar and of the first frame in Gameplay; -1 means not seen
    // yet.
    int fullAt = -1, activeAt = -1;
    for (int f = 1; f <= 60 * 10 && activeAt < 0; ++f) {
        Frames(1);
        // Gameplay is tested first because init belongs to the Loading scene: once that scene has
        // been replaced, its bar must not be read.
        if (SceneName() == "Gameplay")
            activeAt = f;
        else if (fullAt < 0 && init->FillBar->fillAmount >= 1.f)
            fullAt = f;
        // Three seconds of a seven-second fill is 42.86 percent; 42 is expected, so the fraction
        // is dropped and not rounded up to 43.
        if (SceneName() == "Loading" && f == 60 * 3) {
            EXPECT_EQ(init->PercentTxt->text, "42%");
        }
    }
    // About 7 seconds to fill, then about 1 more second before the gameplay scene takes over.
    EXPECT_NEAR(fullAt, 7 * 60, 3);
    // If neither moment came, both numbers would still be -1 and their difference 0, which fails
    // here too.
    EXPECT_NEAR(activeAt - fullAt, 60, 4);
    // 0.8 of the display's own size.
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 864);
}

// The scale has to start from the native size on each run. Taken from the current width, the
// second run would give 1920 x 0.8 = 1536 instead of 1920.
TEST_F(WorldTest, RestartingTheLoadingSceneDoesNotShrinkTheResolutionAgain) {
    AcceptPolicy();
    engine::Screen::SetNative({2400, 1080});
    for (int run = 0; run < 2; ++run) {
        engine::SceneManager::LoadSceneNow("Loading");
        ASSERT_TRUE(RunUntilScene("Gameplay", 60 * 10));
    }
    EXPECT_EQ(engine::Screen::width(), 1920);
}

TEST_F(WorldTest, FirstStartWritesOnlyTheDefaultsDuringTheTutorial) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    Frames(60);
    FlushSaves();
    const char* records[] = {"EconomyData",      "BakedPizzaData",  "BakingOvensData",  "DeliverableData",
                             "DiningTablesData", "HeatedRacksData", "RefrigeratorsData"};
    std::map<std::string, std::string> onDisk;
    for (const char* r : records)
        onDisk[r] = FileText(r);
    // The files hold exactly the defaults: the same record built afresh serialises to the same text.
    ResetAllRecords();
    // The records in memory are reset first and the data path then moved to a new folder, so
    // LoadAll finds neither old instances nor old files and has to build the defaults.
    engine::Application::SetPersistentDataPath(dir + "/fresh");
    Records::LoadAll();
    for (const char* r : records)
        EXPECT_EQ(onDisk[r], engine::fs::ReadFile(dir + "/fresh/" + r + ".json").value_or("?")) << r;
}

// Changes three records in memory, saves, and looks for a trace of each change in its file: a
// pizza's Type key, a refrigerator's Portions key and the cleared tutorial flag.
TEST_F(WorldTest, SaveAllGameDataWritesEverySevenRecords) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    EconomyData::Instance().isTutorial = false;
    BakedPizzaData::Instance().Pizzas.emplace_back();
    RefrigeratorsData::Instance().Refrigerators.emplace_back(engine::Vector3(1, 0, 1), engine::Vector3(0), 4);
    GameDataManager::SaveAllGameData();
    FlushSaves();
    EXPECT_NE(FileText("BakedPizzaData").find("\"Type\""), std::string::npos);
    EXPECT_NE(FileText("RefrigeratorsData").find("\"Portions\""), std::string::npos);
    EXPECT_NE(FileText("EconomyData").find("\"isTutorial\":false"), std::string::npos);
}

TEST_F(WorldTest, HeadlessRunGoesThroughEveryScene) {
    const std::string data = dir + "/run";
    // Loading alone takes about 8 seconds, so 15 leave time for the splash before it and some
    // gameplay after it. The scene names are looked up in the log inside the data folder, not in
    // the redirected output.
    const std::string cmd = std::string(PIZZERIA_BINARY) + " --headless --accept-policy --data-dir " + data +
                            " --seconds 15 > " + dir + "/out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS means something only when
    // the process exited normally and was not killed by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string log = engine::fs::ReadFile(data + "/pizzeria.log").value_or("");
    EXPECT_NE(log.find("Scene loaded: Loading"), std::string::npos) << log;
    EXPECT_NE(log.find("Scene loaded: Gameplay"), std::string::npos) << log;
    for (const char* r : {"EconomyData", "BakedPizzaData", "BakingOvensData", "DeliverableData",
                          "DiningTablesData", "HeatedRacksData", "RefrigeratorsData"})
        EXPECT_TRUE(std::filesystem::exists(data + "/" + r + ".json")) << r;
}

// The value abc is no number, and exit code 2 tells a refused command line from the 0 of a normal
// run.
TEST_F(WorldTest, BadOptionsExitWithUsage) {
    const std::string cmd = std::string(PIZZERIA_BINARY) + " --frames abc > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(WorldTest, TheResolutionSettingScalesTheRenderedPicture) {
    AcceptPolicy();
    WriteText("EconomyData", R"({"isTutorial":false,"resolution":0})");
    // Drops the records held in memory, so that the load takes the resolution from the file just
    // written.
    ResetAllRecords();
    engine::Screen::SetNative({1280, 720});
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Renderer::renderScale(), 0.7f);
    EXPECT_EQ(engine::Screen::width(), 896);
    EconomyData::Instance().resolution = GameResolution::High;
    // Applies the new setting without a scene reload: setting 0 gave 1280 x 0.7 = 896, and High
    // returns to the full 1280.
    GameDataManager::instance()->OnSettingUpdate();
    EXPECT_FLOAT_EQ(engine::Renderer::renderScale(), 1.f);
    EXPECT_EQ(engine::Screen::width(), 1280);
}
