// When the UI lays out and redraws: only after a change, and then with the change shown.
#include "Engine/Core/Template.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UIFixture.h"
#include <functional>

using engine::UISystem;
using engine::Vector2;
using engine::Vector4;

namespace {

// Builds a red panel holding a text label and a green badge, in that drawing order, and reads the
// results from the draw list. Each widget is recognised by its vertex colour or by the position of
// its command, so the colours must stay distinct and the order of the children matters.
class LayoutPass : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Input::SetScreenSize({1920, 1080});
        BuildCanvas(nlohmann::json::array(
            {{{"name", "Panel"},
              {"components", {RectAt({0, 0}, {400, 200}), {{"type", "Image"}, {"color", {1, 0, 0, 1}}}}},
              {"children",
               nlohmann::json::array(
                   {{{"name", "Label"},
                     {"components", {RectAt({0, 0}, {300, 60}), {{"type", "Text"}, {"text", "$10.00"}}}}},
                    {{"name", "Badge"},
                     {"components",
                      {RectAt({150, 50}, {40, 40}), {{"type", "Image"}, {"color", {0, 1, 0, 1}}}}}}})}}}));
        // Lets the first layout and draw list build finish, so that a test's counters measure only
        // its own changes.
        Frames(2);
    }
    const engine::UIDrawList& list() { return *UISystem::drawList(); }
    // Vertices drawn in a colour.
    int VerticesIn(const Vector4& c) {
        // Colours are compared exactly. A plain image is one quad, so 4 means it is drawn once and
        // 0 that it is not drawn.
        int n = 0;
        for (const auto& v : list().vertices)
            n += v.color == c ? 1 : 0;
        return n;
    }
    float LeftOf(const Vector4& c) {
        // Stays at this huge value when nothing has the colour, so a missing widget can't pass for
        // one at the expected place.
        float x = 1e9f;
        for (const auto& v : list().vertices)
            if (v.color == c) x = std::min(x, v.position.x);
        return x;
    }
};

const Vector4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

} // namespace

TEST_F(LayoutPass, NothingIsLaidOutOrRebuiltWhileNothingChanges) {
    const auto before = UISystem::passStats();
    // Comparing the buffer's address as well as the counters also catches a list that was replaced
    // without being counted.
    const auto* verticesBefore = list().vertices.data();
    Frames(5);
    // Game code asking about touches between frames does not lay out either.
    UISystem::Raycast({960, 540});
    EXPECT_EQ(UISystem::passStats().layouts, before.layouts);
    EXPECT_EQ(UISystem::passStats().drawListBuilds, before.drawListBuilds);
    EXPECT_EQ(list().vertices.data(), verticesBefore);
}

// The cases run in order on one scene and each starts from what the earlier ones left behind, so
// adding, removing or moving a case changes the numbers expected after it.
TEST_F(LayoutPass, EachKindOfChangeIsShownOnTheNextFrame) {
    auto* panel = Get<engine::RectTransform>("Canvas/Panel");
    auto* label = Get<engine::Text>("Canvas/Panel/Label");
    auto* badge = Get<engine::Image>("Canvas/Panel/Badge");
    struct Case {
        const char* what;
        std::function<void()> change;
        // True when the change must run layout again, as with moves, visibility, order, group
        // alpha or screen size; text, colour and fill need only a new draw list.
        bool relayout;
        // Tells from the finished draw list whether the change is visible. The text case expects 6
        // indices for each of 13 glyphs, as the two spaces of its 15 characters draw nothing.
        std::function<bool()> shown;
    } cases[] = {
        {"moved by its fields", [&] { panel->anchoredPosition.x += 100; }, true,
         [&] { return LeftOf(kRed) == 860.f; }},
        {"moved by its transform (tweens)",
         [&] {
             // The local position adds to anchoredPosition, which is still 100 from the case
             // before: 760 + 100 - 100 = 760.
             panel->transform()->setLocalPosition({-100, 0, 0});
         },
         true, [&] { return LeftOf(kRed) == 760.f; }},
        {"text changed", [&] { label->text = "$10.50 and more"; }, false,
         [&] { return list().commands.size() == 3 && list().commands[1].indexCount == 6 * 13; }},
        {"colour changed",
         [&] {
             badge->color = {0, 0, 1, 1};
         },
         false,
         [&] {
             return VerticesIn({0, 0, 1, 1}) == 4;
         }},
        {"fill changed",
         [&] {
             // An empty fill emits no vertices, so from here on the badge has no draw command:
             // hiding the label leaves only the panel's command, and showing it again makes two.
             badge->type = engine::Image::Type::Filled;
             badge->fillAmount = 0.f;
         },
         false,
         [&] {
             return VerticesIn({0, 0, 1, 1}) == 0;
         }},
        {"child hidden", [&] { label->gameObject()->SetActive(false); }, true,
         [&] { return list().commands.size() == 1; }},
        {"child shown", [&] { label->gameObject()->SetActive(true); }, true,
         [&] { return list().commands.size() == 2; }},
        {"graphic disabled", [&] { label->setEnabled(false); }, true,
         [&] { return list().commands.size() == 1; }},
        {"graphic enabled", [&] { label->setEnabled(true); }, true,
         [&] { return list().commands.size() == 2; }},
        {"group faded", [&] { panel->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f; }, true,
         [&] {
             // The group's alpha is multiplied into the vertex colour, so the panel must be looked
             // up as half-transparent red from now on.
             return VerticesIn({1, 0, 0, 0.5f}) == 4;
         }},
        {"siblings reordered", [&] { label->transform()->SetSiblingIndex(1); }, true,
         [&] { return list().commands.back().texture != nullptr; }},
        {"screen resized",
         [&] {
             engine::Input::SetScreenSize({960, 540});
         },
         true,
         [&] {
             // The panel is centred again by now: 480 - 200 / 2 = 380.
             return LeftOf({1, 0, 0, 0.5f}) == 380.f;
         }}, // half scale, around the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = UISystem::passStats();
        c.change();
        Frame();
        // Exact differences, so laying out twice for one change fails just like not doing it at
        // all.
        EXPECT_EQ(UISystem::passStats().layouts - before.layouts, c.relayout ? 1u : 0u);
        EXPECT_EQ(UISystem::passStats().drawListBuilds - before.drawListBuilds, 1u);
        EXPECT_TRUE(c.shown());
        // And nothing more once it is shown.
        const auto after = UISystem::passStats();
        // A second frame without changes catches a dirty flag that was never cleared.
        Frame();
        EXPECT_EQ(UISystem::passStats().drawListBuilds, after.drawListBuilds);
    }
}

TEST_F(LayoutPass, ObjectsAddedAndDestroyedUnderACanvasAreFollowed) {
    engine::GameObject* panel = UISystem::Find("Canvas/Panel");
    // A plain object (no UI component) holding a widget, added, then destroyed with it.
    engine::GameObject* holder = scene().CreateGameObject("Holder", panel->transform());
    Frame();
    // Built on its own and moved under the holder afterwards, so the canvas has to notice a widget
    // arriving by reparenting, through a parent that has no UI component.
    engine::GameObject* chip = Build(
        {{"name", "Chip"},
         {"components", {RectAt({-150, -50}, {20, 20}), {{"type", "Image"}, {"color", {1, 1, 0, 1}}}}}});
    chip->transform()->SetParent(holder->transform(), false);
    Frame();
    EXPECT_EQ(VerticesIn({1, 1, 0, 1}), 4);
    // The chip lies over the panel, so getting the chip back shows that it is hit first and not
    // only drawn.
    EXPECT_EQ(UISystem::Raycast(UISystem::ScreenPointOf(chip)), chip);
    engine::Destroy(holder);
    Frames(2);
    EXPECT_EQ(VerticesIn({1, 1, 0, 1}), 0);
    // The chip went with its holder, so its place is written out from the screen centre instead of
    // being asked from the old pointer. The panel beneath takes the hit again.
    EXPECT_EQ(UISystem::Raycast({960 - 150, 540 - 50}), panel);
}

TEST_F(LayoutPass, CanvasesDrawOnlyWhileEnabled) {
    auto* canvas = Get<engine::Canvas>("Canvas");
    canvas->setEnabled(false);
    Frame();
    EXPECT_TRUE(list().commands.empty());
    // A disabled canvas must not catch touches either, although its objects are all still there.
    EXPECT_EQ(UISystem::Raycast({960, 540}), nullptr);
    canvas->setEnabled(true);
    Frame();
    EXPECT_EQ(VerticesIn(kRed), 4);
    // A second canvas built later shows in sort order without any scan of the scene.
    BuildCanvas(
        {{{"name", "Cover"},
          {"components", {RectAt({0, 0}, {1920, 1080}), {{"type", "Image"}, {"color", {0, 0, 0, 1}}}}}}},
        5, "Top");
    Frame();
    // Later vertices are painted over earlier ones, so the last one belongs to the canvas on top.
    // The raycast below must agree with that order.
    EXPECT_EQ(list().vertices.back().color, Vector4(0, 0, 0, 1));
    EXPECT_EQ(UISystem::Raycast({960, 540}), UISystem::Find("Top/Cover"));
}

TEST_F(LayoutPass, TextsEmittedBeforeTheAtlasGrowsAreRebuiltInTheSamePass) {
    // A label drawn first, then a big text whose new glyphs grow (or refill) the atlas mid-pass.
    BuildCanvas(
        nlohmann::json::array(
            {{{"name", "First"},
              {"components", {RectAt({0, 300}, {400, 80}), {{"type", "Text"}, {"text", "<a>"}}}}},
             {{"name", "Big"},
              {"components", {RectAt({0, -100}, {1900, 800}), {{"type", "Text"}, {"fontSize", 100}}}}}}),
        -1, "Atlas");
    Frame();
    auto* first = Get<engine::Text>("Atlas/First");
    auto* big = Get<engine::Text>("Atlas/Big");
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    bool grew = false;
    // How full the atlas is depends on what was rasterised before, so the text is set in new
    // sizes, from 150 up to 353 at most, until one of them makes the generation change.
    for (int attempt = 0; attempt < 30 && !grew; ++attempt) {
        // Read before the frame, because the growth happens while the frame emits the big text.
        const uint64_t generation = engine::TextLayout::atlasGeneration();
        big->fontSize = 150.f + 7.f * static_cast<float>(attempt); // new raster sizes: new glyphs
        big->text = letters;
        Frame();
        grew = engine::TextLayout::atlasGeneration() != generation;
    }
    // Stops here if the atlas never grew, since the comparison below would then prove nothing.
    ASSERT_TRUE(grew);
    // Asked for after the growth, so these texture coordinates are the current ones that the drawn
    // vertices must match.
    const engine::TextLayoutResult& fresh = first->layout();
    ASSERT_FALSE(fresh.quads.empty());
    const auto& v = list().vertices;
    // The Atlas canvas sorts below the one from SetUp and First is its first child, so First's
    // quads open the vertex list, four vertices each. The check keeps the indexing below in range.
    ASSERT_GE(v.size(), fresh.quads.size() * 4);
    for (size_t i = 0; i < fresh.quads.size(); ++i) {
        // Vertices 0 and 2 of a quad are opposite corners, carrying the lowest and highest texture
        // coordinates; glyph 1, for example, uses vertices 4 and 6.
        EXPECT_EQ(v[i * 4].uv, fresh.quads[i].uvMin) << "glyph " << i;
        EXPECT_EQ(v[i * 4 + 2].uv, fresh.quads[i].uvMax) << "glyph " << i;
    }
}

TEST_F(LayoutPass, AReadoutChangingEveryFrameIsRedrawnEveryFrameWithoutLayout) {
    auto* label = Get<engine::Text>("Canvas/Panel/Label");
    const auto before = UISystem::passStats();
    std::string shown = "$";
    for (int frame = 1; frame <= 6; ++frame) {
        // The remainder keeps each step to a single digit, so the string grows by exactly one
        // glyph: "$1" has 12 indices, "$123456" has 42.
        shown += std::to_string(frame % 10); // one more glyph each frame, like a counting read-out
        label->text = shown;
        Frame();
        // The label's command sits between those of the panel and the badge; the count is asserted
        // first so that index 1 exists.
        ASSERT_EQ(list().commands.size(), 3u);
        EXPECT_EQ(list().commands[1].indexCount, 6u * shown.size()) << "frame " << frame;
    }
    EXPECT_EQ(UISystem::passStats().layouts, before.layouts);
    EXPECT_EQ(UISystem::passStats().drawListBuilds - before.drawListBuilds, 6u);
}

TEST_F(LayoutPass, OnASortOrderTieThePersistentScenesCanvasDrawsOnTop) {
    // The persistent canvas from SetUp registered first; an active scene's canvas comes later.
    engine::Scene& active = *engine::SceneManager::LoadEmptyScene("Shop");
    active.BeginBuild();
    // No sort order is given, so this canvas ties with the one from SetUp. Both cover the centre
    // of the screen, and going by registration order alone would put the floor on top.
    engine::GameObject* g = engine::BuildObject(
        active,
        {{"name", "ShopCanvas"},
         {"components",
          {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}, {"matchWidthOrHeight", 1}}}},
         {"children", nlohmann::json::array({{{"name", "Floor"},
                                              {"components",
                                               {RectAt({0, 0}, {1920, 1080}),
                                                {{"type", "Image"}, {"color", {0, 0, 1, 1}}}}}}})}},
        nullptr);
    active.EndBuild(g);
    Frame();
    // The first vertex is painted first, so the shop's floor lies underneath, and the raycast has
    // to pick the panel above it.
    EXPECT_EQ(list().vertices.front().color, Vector4(0, 0, 1, 1));
    EXPECT_EQ(UISystem::Raycast({960, 540}), UISystem::Find("Canvas/Panel"));
}
