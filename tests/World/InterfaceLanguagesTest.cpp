/*
 * Sets a resolution, loads a scene or puts one template into an empty scene, then takes the
 * localised texts found there through the languages one by one. For each language the widget's
 * text is compared with its entry, and its measured layout with the widget's box. CheckScene reads
 * whatever scene is active, so the screen size and the scene must be in place before it is called.
 * The running count in checked shows at the end that texts were really found.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Screen.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/LocalizeText.h"
#include "WorldFixture.h"
#include <set>

namespace {

// Every screen and every UI template a player can meet.
const char* const kScenes[] = {"Splash", "Loading", "Gameplay"};
const char* const kTemplates[] = {"UI/PrivacyPolicyPanel", "UI/CartItemPrefab", "UI/FurniturePrefab",
                                  "UI/SideOrderPrefab"};

// Builds the name from the object up to its root, so a Title under Card reads "Card/Title" in a
// failure message.
std::string WidgetPath(const engine::GameObject* g) {
    std::string p = g->name();
    for (auto* t = g->transform()->parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

// An empty entry counts as a missing one, and the search goes on past it. The pointer refers into
// the component's own list, so it holds only while LocalSettings is unchanged.
const std::string* EntryFor(const LocalizeText& l, Language lang) {
    for (const auto& e : l.LocalSettings)
        if (e.Language == lang && !e.Text.empty()) return &e.Text;
    return nullptr;
}

} // namespace

class InterfaceLanguages : public WorldTest {
protected:
    // Checks every localised text of the loaded scene in every language at the current screen size.
    size_t checked = 0;

    // A failed ASSERT leaves this function only: the rest of this scene is skipped, but the test
    // goes on with the next one.
    void CheckScene(const std::string& where) {
        auto texts = engine::SceneManager::activeScene()->FindObjectsOfType<LocalizeText>(true);
        checked += texts.size();
        for (int l = 0; l < kLanguageCount; ++l) {
            const auto lang = static_cast<Language>(l);
            EconomyData::Instance().CurrentLanguage = lang;
            for (LocalizeText* loc : texts) {
                const std::string at =
                    where + " " + WidgetPath(loc->gameObject()) + " [" + LanguageCode(lang) + "]";
                const std::string* entry = EntryFor(*loc, lang);
                ASSERT_TRUE(entry) << at << ": no text in this language";
                loc->UpdateTranslation(lang);
                engine::Text* widget = loc->TargetTextField.get();
                ASSERT_TRUE(widget) << at;
                // Arabic is stored unshaped and displayed shaped, so the expected text goes
                // through the same shaper; other languages must match their entry exactly.
                EXPECT_EQ(widget->text, lang == Language::ar ? ArabicShaper::Shape(*entry) : *entry) << at;

                auto* rt = widget->GetComponent<engine::RectTransform>();
                ASSERT_TRUE(rt) << at;
                const engine::UIRect box = rt->rect();
                const auto layout = engine::TextLayout::Layout(widget->text, widget->style(1.f), box.size());
                EXPECT_EQ(layout.missingGlyphs, 0) << at << ": " << widget->text;
                // Wrapped text grows downwards, so its height is the limit; unwrapped text grows
                // sideways, so its width is. With a box 100 wide, an unwrapped line of 100.5
                // passes and one of 100.6 fails.
                if (widget->wrap)
                    EXPECT_LE(layout.size.y, box.height + 0.5f) << at << " overflows: " << widget->text;
                else
                    EXPECT_LE(layout.size.x, box.width + 0.5f) << at << " overflows: " << widget->text;
            }
        }
    }
};

TEST_F(InterfaceLanguages, EveryTextHasEveryLanguageShowsAllGlyphsAndFits) {
    AcceptPolicy();
    for (const auto size : {engine::Resolution{1280, 720}, engine::Resolution{800, 480}}) {
        engine::Screen::SetCurrent(size);
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const char* scene : kScenes) {
            engine::SceneManager::Shutdown();
            ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
            CheckScene(screen + " " + scene);
        }
        for (const char* path : kTemplates) {
            engine::SceneManager::LoadEmptyScene("Templates");
            ASSERT_TRUE(engine::Instantiate(engine::Resources::LoadTemplate(path))) << path;
            CheckScene(screen + " " + path);
        }
    }
    engine::Screen::SetCurrent({1280, 720});
    // Texts are counted once per CheckScene call, not per language, over 14 calls (two sizes,
    // three scenes and four templates). Without this bound the test would pass if no text were
    // found.
    EXPECT_GT(checked, 60u);
}
