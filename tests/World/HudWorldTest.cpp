/*
 * Steps through the language panel with presses on UI paths and reads the HUD texts back, running
 * a frame after each change so the labels can follow. UISystem is installed before the scene
 * loads.
 */
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/HUD/UIManager.h"
#include "WorldFixture.h"

namespace {
std::string TextAt(const char* path) {
    auto* t = engine::UISystem::Find<engine::Text>(path);
    return t ? t->text : "<none>";
}
} // namespace

TEST_F(WorldTest, LanguagePanelSwitchesTheHudLive) {
    engine::UISystem::Install();
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    Frames(10);
    EXPECT_EQ(TextAt("HUD/Day/Value"), "Day 1");
    ASSERT_TRUE(engine::UISystem::Press("HUD/LanguageButton"));
    Frames(1);
    EXPECT_EQ(TextAt("HUD/LanguagePanel/Card/Name"), "English");
    // Three steps right of English is Arabic, and the HUD follows before Confirm is pressed. One
    // step left of it is then French.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(engine::UISystem::Press("HUD/LanguagePanel/Card/Right"));
        Frames(1);
    }
    EXPECT_EQ(EconomyData::Instance().CurrentLanguage, Language::ar);
    // Shaped and in display order: the number is first.
    EXPECT_EQ(TextAt("HUD/Day/Value").substr(0, 2), "1 ");
    EXPECT_TRUE(engine::UISystem::Find<engine::Text>("HUD/Day/Value")->visualOrder);
    ASSERT_TRUE(engine::UISystem::Press("HUD/LanguagePanel/Card/Left"));
    ASSERT_TRUE(engine::UISystem::Press("HUD/LanguagePanel/Card/Confirm"));
    Frames(1);
    EXPECT_EQ(EconomyData::Instance().CurrentLanguage, Language::fr);
    EXPECT_EQ(TextAt("HUD/Day/Value"), "Jour 1");
    EXPECT_FALSE(engine::UISystem::Find("HUD/LanguagePanel")->activeSelf());
    engine::UISystem::Uninstall();
}
