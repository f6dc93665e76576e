/*
 * Tests the component that keeps a label in the current language, from its JSON description to the
 * string on screen. Objects are built from JSON, ChangeLanguage stores a language and calls the
 * listeners, and the tests read the text back; Arabic is expected in shaped form. The number of
 * listeners on the shared OnLanguageUpdate event shows which widgets are subscribed, which relies
 * on the fixture clearing that event around each test. The last test reads the shipped tables from
 * disk without building a scene.
 */
#include "Game/Presentation/LocalizeText.h"
#include "Engine/Core/Resources.h"
#include "Game/Presentation/ArabicShaper.h"
#include "LocalisationFixture.h"
#include <filesystem>
#include <set>

using nlohmann::json;

namespace {

class LocalizeTextTest : public LocalisationTest {
protected:
    // A label showing "Hello" with Spanish and Arabic entries, an untranslated French entry, no German.
    // In a new empty scene, or beside the labels of `scene`.
    engine::GameObject* Label(const json& extraFields = json::object(), engine::Scene* scene = nullptr) {
        // Languages are written both as codes and as a number, 3 being Arabic, so both spellings
        // go through the parser.
        json localize = {{"type", "LocalizeText"},
                         {"LocalSettings",
                          {{{"Language", "es"}, {"Text", "Hola"}},
                           {{"Language", 3}, {"Text", "مرحبا"}},
                           {{"Language", "fr"}, {"Text", ""}}}}};
        // Fields with the same key are replaced and new ones added, so a caller can add a table or
        // swap the entries. It has to happen before the object is built.
        localize.update(extraFields);
        return engine::BuildObject(
            scene ? *scene : EmptyScene(),
            {{"name", "Label"}, {"components", {{{"type", "Text"}, {"text", "Hello"}}, localize}}}, nullptr);
    }
    static std::string Shown(engine::GameObject* g) { return g->GetComponent<engine::Text>()->text; }
};

TEST_F(LocalizeTextTest, FollowsLanguageChangesAndFallsBackToBaseText) {
    engine::GameObject* label = Label();
    auto* loc = label->GetComponent<LocalizeText>();
    // The JSON gives no base text, so the component takes it from the Text beside it.
    EXPECT_EQ(loc->BaseText, "Hello");
    EXPECT_EQ(Shown(label), "Hello");

    // The order matters: German follows Arabic and French follows Spanish, so a label that merely
    // kept its previous text would fail.
    const struct {
        Language language;
        std::string shown;
    } steps[] = {
        {Language::es, "Hola"},
        {Language::ar, ArabicShaper::Shape("مرحبا")},
        {Language::de, "Hello"}, // no entry: base text, not the Arabic left over
        {Language::es, "Hola"},
        {Language::fr, "Hello"}, // an empty entry counts as untranslated
        {static_cast<Language>(42), "Hello"},
        {static_cast<Language>(-7), "Hello"},
        {Language::en, "Hello"},
    };
    for (const auto& step : steps) {
        ChangeLanguage(step.language);
        EXPECT_EQ(Shown(label), step.shown) << "language " << static_cast<int>(step.language);
    }
}

TEST_F(LocalizeTextTest, OnlyEnabledWidgetsListenAndCatchUpWhenEnabled) {
    engine::GameObject* label = Label();
    EXPECT_EQ(VartekTranslator::OnLanguageUpdate().count(), 1u);

    label->SetActive(false);
    EXPECT_EQ(VartekTranslator::OnLanguageUpdate().count(), 0u);
    // Nobody listens at this point, so the change is only stored and the label keeps its old text.
    ChangeLanguage(Language::es);
    EXPECT_EQ(Shown(label), "Hello");
    // Enabling subscribes again and reads the stored language, which makes up for the change
    // missed while inactive.
    label->SetActive(true);
    EXPECT_EQ(Shown(label), "Hola");

    // A destroyed widget stops listening; the change still reaches a live one, and nothing is logged.
    engine::GameObject* other = Label(json::object(), label->scene());
    EXPECT_EQ(VartekTranslator::OnLanguageUpdate().count(), 2u);
    engine::Destroy(label);
    // The frame lets the destruction take effect before the listeners are counted.
    RunFrames(1);
    EXPECT_EQ(VartekTranslator::OnLanguageUpdate().count(), 1u);
    ChangeLanguage(Language::ar);
    EXPECT_EQ(Shown(other), ArabicShaper::Shape("مرحبا"));
    EXPECT_EQ(VartekTranslator::OnLanguageUpdate().count(), 1u);
    EXPECT_EQ(log.Count(engine::Debug::Level::Error), 0);
    EXPECT_EQ(log.Count(engine::Debug::Level::Warning), 0);
}

TEST_F(LocalizeTextTest, ReadsItsTableFileAndWritesATargetWidgetElsewhere) {
    // Only the first of the four entries is usable. An unknown language code, a missing language
    // and an entry that is not an object are each skipped, which leaves the single setting
    // asserted below.
    WriteContent("Texts/Greeting", {{"BaseText", "Good morning"},
                                    {"LocalSettings",
                                     {{{"Language", "it"}, {"Text", "Buongiorno"}},
                                      {{"Language", "klingon"}, {"Text", "ignored"}},
                                      {{"Text", "no language"}},
                                      "not an entry"}}});
    // Stored before the object is built and without calling listeners, so the widget has to find
    // its language by itself when it starts.
    StoreLanguage(static_cast<int>(Language::it));
    engine::GameObject* root = engine::BuildObject(
        EmptyScene(),
        {{"name", "Panel"},
         {"components",
          {{{"type", "LocalizeText"}, {"table", "Texts/Greeting"}, {"TargetTextField", "Title"}}}},
         {"children", {{{"name", "Title"}, {"components", {{{"type", "Text"}, {"text", "placeholder"}}}}}}}},
        nullptr);
    auto* loc = root->GetComponent<LocalizeText>();
    ASSERT_EQ(loc->LocalSettings.size(), 1u);
    EXPECT_EQ(loc->BaseText, "Good morning");
    engine::Text* title = root->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Buongiorno");
    // Japanese has no entry, so the base text of the table appears, not the "placeholder" that the
    // target was built with.
    ChangeLanguage(Language::ja);
    EXPECT_EQ(title->text, "Good morning");
}

TEST_F(LocalizeTextTest, MissingTableIsLoggedAndTheWidgetKeepsWorking) {
    // The label keeps its inline entries next to the table name, so a failed load still leaves
    // "Hola" to show.
    engine::GameObject* label = Label({{"table", "Texts/DoesNotExist"}});
    EXPECT_TRUE(log.Has(engine::Debug::Level::Warning, "Text table not found"));
    ChangeLanguage(Language::es);
    EXPECT_EQ(Shown(label), "Hola");
}

TEST_F(LocalizeTextTest, ShippedTablesTranslateIntoEveryLanguage) {
    const auto dir = std::filesystem::path(engine::Application::contentPath()) / "Texts";
    int tables = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        if (file.path().extension() != ".json") continue;
        ++tables;
        // Resource paths carry no extension: Greeting.json is loaded as "Texts/Greeting".
        const std::string path = "Texts/" + file.path().stem().string();
        SCOPED_TRACE(path);
        auto j = engine::Resources::LoadJson(path);
        ASSERT_TRUE(j);
        // A component on the stack is enough here, since only the parsed table is examined and no
        // label is written.
        LocalizeText loc;
        ASSERT_TRUE(loc.ReadTable(*j));
        EXPECT_FALSE(loc.BaseText.empty());
        std::set<int> languages;
        for (const LocalizeString& s : loc.LocalSettings) {
            EXPECT_FALSE(s.Text.empty());
            languages.insert(static_cast<int>(s.Language));
        }
        // The set drops duplicates, so a table with the right number of entries but one language
        // twice comes out one short and fails.
        EXPECT_EQ(languages.size(), static_cast<size_t>(kLanguageCount));
        // The set is sorted, so its smallest and largest values bound all the others.
        EXPECT_TRUE(IsKnownLanguage(*languages.begin()) && IsKnownLanguage(*languages.rbegin()));
    }
    // An empty folder would otherwise pass without checking a table.
    EXPECT_GT(tables, 0);
}

} // namespace
