// The tutorial's script as authored: its steps, their translations, and the panel title by language.
#include "Game/Guidance/TutorialData.h"
#include "../DataSaving/RecordFixture.h"
#include "Engine/Core/Resources.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Presentation/ArabicShaper.h"
#include <nlohmann/json.hpp>
#include <set>

// Checks the script reader on a small inline JSON document, then runs the shipped script through
// the same TutorialData::ListFromJson, so the skipping of bad entries seen in the first test
// applies to the shipped steps too. The title test takes another path: it puts the language into
// the shared EconomyData, and TutorialStringLang, which takes no argument, has to follow it.
class TutorialDataTest : public RecordTest {};

TEST_F(TutorialDataTest, AStepReadsItsFieldsAndFallsBackToEnglish) {
    // Three entries go in and one comes out: the object without a flag and the bare string are
    // both dropped without an error.
    const auto j = nlohmann::json::parse(R"({"steps":[
        {"flag":"PlaceOven","instructions":"Place it.","m_event":"Step_8","countRequired":2,
         "lookAtPoint":[1,2,3],"layers":{"Counter":"Default"},
         "LocalSettings":[{"Language":"fr","Text":"Pose-le."},{"Language":"de","Text":""}]},
        {"instructions":"no flag"},
        "not a step"]})");
    const auto steps = TutorialData::ListFromJson(j);
    ASSERT_EQ(steps.size(), 1u);
    const TutorialData& s = steps[0];
    EXPECT_EQ(s.flag, "PlaceOven");
    EXPECT_EQ(s.countRequired, 2);
    ASSERT_TRUE(s.lookAtPoint);
    EXPECT_EQ(*s.lookAtPoint, engine::Vector3(1, 2, 3));
    ASSERT_EQ(s.layers.size(), 1u);
    EXPECT_EQ(s.layers[0].group, "Counter");
    struct Case {
        Language language;
        const char* text;
    };
    // French has a text of its own. German has an empty one, Japanese has none and 40 matches no
    // entry, so all three get the English instructions.
    for (const Case& c : {Case{Language::fr, "Pose-le."}, Case{Language::de, "Place it."},
                          Case{Language::ja, "Place it."}, Case{static_cast<Language>(40), "Place it."}})
        EXPECT_EQ(s.GetLocalinstructions(c.language), c.text) << LanguageCode(c.language);
    EXPECT_TRUE(TutorialData::ListFromJson(nlohmann::json::parse("[]")).empty());
}

TEST_F(TutorialDataTest, ThePanelTitleIsTheTutorialWordOfTheLanguage) {
    struct Case {
        Language language;
        std::string title;
    };
    for (const Case& c :
         {Case{Language::fr, "TUTORIEL"}, Case{Language::ar, ArabicShaper::Shape("درس تعليمي")},
          Case{Language::ja, "チュートリアル"}, Case{Language::ru, "Учебник"}, Case{Language::tr, "ÖĞRETİCİ"},
          Case{Language::vi, "HƯỚNG DẪN"}, Case{Language::de, "TUTORIAL"}, Case{Language::en, "TUTORIAL"}}) {
        EconomyData::Instance().CurrentLanguage = c.language;
        EXPECT_EQ(TutorialManager::TutorialStringLang(), c.title) << LanguageCode(c.language);
    }
}

TEST_F(TutorialDataTest, TheShippedScriptHasEveryStepOnceInEveryLanguage) {
    const auto j = engine::Resources::LoadJson("Tutorial/TutorialSteps");
    ASSERT_TRUE(j);
    const auto steps = TutorialData::ListFromJson(*j);
    // ListFromJson drops bad entries silently, so comparing the sizes is what reveals a malformed
    // step.
    ASSERT_EQ(steps.size(), j->at("steps").size()) << "a step was left out";
    std::set<std::string> flags, events;
    for (const TutorialData& s : steps) {
        SCOPED_TRACE(s.flag);
        EXPECT_TRUE(flags.insert(s.flag).second) << "twice";
        EXPECT_TRUE(events.insert(s.m_event).second && !s.m_event.empty()) << "analytics name";
        EXPECT_FALSE(s.instructions.empty());
        std::set<Language> languages;
        for (const LocalizeString& l : s.LocalSettings)
            if (!l.Text.empty()) languages.insert(l.Language);
        // English is the one language left out of the count, because its text is the step's
        // instructions field. The set counts a repeated language once, so a duplicate cannot hide
        // a missing one.
        EXPECT_EQ(languages.size(), static_cast<size_t>(kLanguageCount - 1)) << "translations";
        EXPECT_FALSE(languages.count(Language::en));
    }
    EXPECT_EQ(steps.front().flag, "ShowLangaugePanel");
    EXPECT_EQ(steps.back().flag, "Second_leaveShopCounter");
}
