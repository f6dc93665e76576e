/*
 * Tests the language picker: where it opens, how its arrows step and wrap, and what confirming
 * does. A step goes from the panel through the GameDataManager to the stored language and on to
 * the listening labels, so the tests compare the panel's index and name, the EconomyData record
 * and a separate label. Sounds are caught by a recorder installed as the global feedback.
 * BuildScreen has to run before the panel, label and name pointers are used.
 */
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Engine/UI/Button.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/LocalizeText.h"
#include "LocalisationFixture.h"

using nlohmann::json;

namespace {

// Keeps the clip numbers in the order they were played and drops toasts.
struct ClipRecorder : IGameFeedback {
    std::vector<int> clips;
    void ShowToast(const std::string&, engine::Vector4) override {}
    void PlayClip(int clip) override { clips.push_back(clip); }
};

class SelectLanguagePanelTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        // The global feedback holds the address of a fixture member, so it has to be removed again
        // before the fixture is destroyed; TearDown does that first.
        GameFeedback::Install(&clips);
    }
    void TearDown() override {
        GameFeedback::Install(nullptr);
        LocalisationTest::TearDown();
    }

    // The game data manager, a localised label and the (closed) panel with its language text.
    void BuildScreen() {
        // Each call starts from an empty scene and overwrites the pointers below, so a test may
        // call it repeatedly but must not keep pointers from an earlier call.
        engine::Scene& scene = EmptyScene();
        scene.CreateGameObject("GameData")->AddComponent<GameDataManager>();
        label = engine::BuildObject(scene,
                                    {{"name", "Label"},
                                     {"components",
                                      {{{"type", "Text"}, {"text", "Confirm"}},
                                       {{"type", "LocalizeText"}, {"table", "Texts/ConfirmButton"}}}}},
                                    nullptr);
        // Built inactive, so a test can see that OpenPanel is what activates it.
        panelObject = engine::BuildObject(
            scene,
            {{"name", "LanguagePanel"},
             {"active", false},
             {"components", {{{"type", "SelectLanguagePanel"}, {"languageText", "Name"}}}},
             {"children", {{{"name", "Name"}, {"components", {{{"type", "Text"}, {"text", ""}}}}}}}},
            nullptr);
        panel = panelObject->GetComponent<SelectLanguagePanel>();
        name = panelObject->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>();
    }
    int Stored() const { return static_cast<int>(EconomyData::Instance().CurrentLanguage); }
    std::string LabelText() const { return label->GetComponent<engine::Text>()->text; }

    ClipRecorder clips;
    engine::GameObject* label = nullptr;
    engine::GameObject* panelObject = nullptr;
    SelectLanguagePanel* panel = nullptr;
    engine::Text* name = nullptr;
};

TEST_F(SelectLanguagePanelTest, ArrowsWrapAroundAndApplyEachStepAtOnce) {
    BuildScreen();
    ASSERT_NE(panel, nullptr);
    panel->OpenPanel();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(name->text, "English");

    // Left from index 0 wraps to the last language, index 12.
    panel->SelectLeftButton();
    EXPECT_EQ(panel->currentIndex, static_cast<int>(Language::vi));
    EXPECT_EQ(name->text, "Tiếng Việt");
    EXPECT_EQ(Stored(), static_cast<int>(Language::vi));
    EXPECT_EQ(LabelText(), "Xác nhận");

    panel->SelectRightButton();
    EXPECT_EQ(panel->currentIndex, static_cast<int>(Language::en));
    EXPECT_EQ(LabelText(), "Confirm");
    // Three steps right from English, index 0, reach Arabic, index 3.
    for (int i = 0; i < 3; ++i)
        panel->SelectRightButton();
    EXPECT_EQ(Stored(), static_cast<int>(Language::ar));
    EXPECT_EQ(name->text, ArabicShaper::Shape("عربي"));
    EXPECT_EQ(LabelText(), ArabicShaper::Shape("تأكيد"));
    // One press left and four right make five clicks, so opening the panel played nothing. This is
    // compared before Confirm, whose sound is therefore not part of the count.
    EXPECT_EQ(clips.clips, std::vector<int>(5, static_cast<int>(ClipType::ButtonClick)));

    int confirmed = 0;
    {
        // The subscription is confined to this block because its callback writes to a local
        // variable by reference.
        auto listening = SelectLanguagePanel::OnLanguageConfirmed().Subscribe([&] { ++confirmed; });
        panel->Confirm();
    }
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(panelObject->activeSelf());
    // Confirming keeps the language that the arrows had already applied.
    EXPECT_EQ(Stored(), static_cast<int>(Language::ar));
}

TEST_F(SelectLanguagePanelTest, ADestroyedPanelNoLongerHearsTheButtonsItListenedTo) {
    engine::Scene& scene = EmptyScene();
    scene.CreateGameObject("GameData")->AddComponent<GameDataManager>();
    // The arrow is a sibling of the panel, not its child, so it outlives the panel and can still
    // be pressed afterwards.
    engine::GameObject* screen = engine::BuildObject(
        scene,
        {{"name", "Screen"},
         {"children",
          {{{"name", "Arrow"}, {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}},
           {{"name", "Panel"},
            {"components", {{{"type", "SelectLanguagePanel"}, {"rightButton", "Arrow"}}}}}}}},
        nullptr);
    auto* arrow = screen->transform()->Find("Arrow")->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(arrow, nullptr);
    // The panel found the button by the name in its "rightButton" field and subscribed once.
    EXPECT_EQ(arrow->onClick.count(), 1u);

    engine::Destroy(screen->transform()->Find("Panel")->gameObject());
    // The frame completes the destruction, and with it the panel's unsubscribing, before the count
    // is read.
    RunFrames(1);
    EXPECT_EQ(arrow->onClick.count(), 0u);
    // Gives the press a known starting point: a panel that still listened would move the language
    // from 0 to 1 and play a click.
    StoreLanguage(static_cast<int>(Language::en));
    arrow->onClick.Invoke(); // the press reaches no freed panel
    EXPECT_EQ(Stored(), static_cast<int>(Language::en));
    EXPECT_TRUE(clips.clips.empty());
}

TEST_F(SelectLanguagePanelTest, OpensAtTheStoredLanguageOrEnglishWhenItIsUnknown) {
    // The valid indices run from 0 to 12. The unknown values lie just above, just below and far
    // beyond that range, and each must open at 0.
    const struct {
        int stored;
        int index;
        const char* shown;
    } cases[] = {{static_cast<int>(Language::de), static_cast<int>(Language::de), "Deutsch"},
                 {13, 0, "English"},
                 {-1, 0, "English"},
                 {1 << 30, 0, "English"}};
    for (const auto& c : cases) {
        StoreLanguage(c.stored);
        BuildScreen();
        panel->OpenPanel();
        EXPECT_EQ(panel->currentIndex, c.index) << c.stored;
        EXPECT_EQ(name->text, c.shown);
        EXPECT_EQ(Stored(), c.index); // the unknown value is replaced by the language shown
        panel->SelectLeftButton();
        // Adding 12 modulo 13 steps back by one without going negative: 5 gives 4 and 0 gives 12.
        EXPECT_EQ(panel->currentIndex, (c.index + 12) % 13);
    }
}

} // namespace
