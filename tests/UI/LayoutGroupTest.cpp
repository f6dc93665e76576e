// Layout groups place children by padding, spacing, alignment and size control; size fitters size
// their object to what it holds.
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UIFixture.h"

using engine::UIRect;
using engine::Vector2;

namespace {

// left, top (from the group's top-left corner, y down), width, height
struct Placed {
    float left, top, width, height;
};

// Reads every expected position relative to the group, so the tables below don't depend on where
// the canvas puts it.
class LayoutGroups : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Input::SetScreenSize({1920, 1080}); // canvas scale 1
    }
    // A 600x400 group holding children of 100x50, 200x80 and 150x30 (and an inactive one).
    void BuildGroup(const nlohmann::json& group) {
        // Hidden stands between A and B and is larger than the group, so counting it by mistake
        // would shift or resize the others visibly.
        auto child = [](const char* name, Vector2 size, bool active = true) {
            return nlohmann::json{{"name", name},
                                  {"active", active},
                                  {"components", {RectAt({0, 0}, size), {{"type", "Image"}}}}};
        };
        BuildCanvas(
            {{{"name", "Group"},
              {"components", {RectAt({0, 0}, {600, 400}), group}},
              {"children", nlohmann::json::array({child("A", {100, 50}), child("Hidden", {500, 500}, false),
                                                  child("B", {200, 80}), child("C", {150, 30})})}}});
        // The group places its children during a frame; before this the rectangles are not ready
        // to compare.
        Frame();
    }
    Placed PlacedOf(const char* name) {
        const UIRect g = Get<engine::RectTransform>("Canvas/Group")->GetWorldRect();
        const UIRect c = Get<engine::RectTransform>(std::string("Canvas/Group/") + name)->GetWorldRect();
        // World rectangles have their origin at the bottom left with y up, so the distance from
        // the top is the group's top edge minus the child's top edge.
        return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
    }
};

} // namespace

TEST_F(LayoutGroups, PlaceChildrenByTheirSettings) {
    struct Case {
        const char* what;
        nlohmann::json group;
        // Expected boxes for A, B and C. In a plain column each top is the previous top plus its
        // height and the spacing: 10, then 10 + 50 + 5 = 65, then 65 + 80 + 5 = 150. When height
        // is shared, the 210 left over from the inner 380 is split in three, so B starts at 10 +
        // (50 + 70) + 5 = 135. In the row, A starts at 10 + 110 = 120 and the controlled height is
        // 400 - 10 = 390.
        Placed a, b, c;
    } cases[] = {
        {"column, padded and spaced, sizes kept",
         {{"type", "VerticalLayoutGroup"},
          {"padding", 10},
          {"spacing", 5},
          {"childForceExpandWidth", false},
          {"childForceExpandHeight", false}},
         {10, 10, 100, 50},
         {10, 65, 200, 80},
         {10, 150, 150, 30}},
        {"column, widths controlled and expanded",
         {{"type", "VerticalLayoutGroup"},
          {"padding", 10},
          {"spacing", 5},
          {"childControlWidth", true},
          {"childForceExpandHeight", false}},
         {10, 10, 580, 50},
         {10, 65, 580, 80},
         {10, 150, 580, 30}},
        {"column, centred block",
         {{"type", "VerticalLayoutGroup"},
          {"padding", 10},
          {"spacing", 5},
          {"childAlignment", "MiddleCenter"},
          {"childForceExpandWidth", false},
          {"childForceExpandHeight", false}},
         {250, 115, 100, 50}, // (380 - 170) / 2 below the top padding
         {200, 170, 200, 80},
         {225, 255, 150, 30}},
        {"column, height shared as slots",
         {{"type", "VerticalLayoutGroup"}, {"padding", 10}, {"spacing", 5}, {"childForceExpandWidth", false}},
         {10, 10, 100, 50}, // slots of height + 70
         {10, 135, 200, 80},
         {10, 290, 150, 30}},
        {"row, bottom-right, heights controlled",
         {{"type", "HorizontalLayoutGroup"},
          {"padding", {{"left", 10}, {"right", 20}, {"top", 0}, {"bottom", 10}}},
          {"spacing", 5},
          {"childAlignment", "LowerRight"},
          {"childControlHeight", true},
          {"childForceExpandWidth", false},
          {"childForceExpandHeight", true}},
         {120, 0, 100, 390}, // 570 wide inside, 460 used: 110 more to the left padding
         {225, 0, 200, 390},
         {430, 0, 150, 390}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undo the SetUp that ran before the test, or the previous case's, so that "Canvas/Group"
        // can only find the group of this case. The last SetUp is left for the framework's own
        // TearDown to match.
        TearDown();
        SetUp();
        BuildGroup(c.group);
        // Only the first entry spells out std::pair; it fixes the element type that the other
        // braces convert to.
        for (auto [name, want] : {std::pair{"A", c.a}, {"B", c.b}, {"C", c.c}}) {
            SCOPED_TRACE(name);
            const Placed got = PlacedOf(name);
            EXPECT_FLOAT_EQ(got.left, want.left);
            EXPECT_FLOAT_EQ(got.top, want.top);
            EXPECT_FLOAT_EQ(got.width, want.width);
            EXPECT_FLOAT_EQ(got.height, want.height);
        }
    }
}

TEST_F(LayoutGroups, FitterSizesAListToItsRowsAsRowsComeAndGo) {
    // A scroll list's content: top-stretched, rows stacked by a column and the height fitted.
    BuildCanvas({{{"name", "Content"},
                  {"components",
                   {{{"type", "RectTransform"},
                     {"anchorMin", {0, 1}},
                     {"anchorMax", {1, 1}},
                     {"pivot", {0.5, 1}},
                     {"sizeDelta", {0, 0}}},
                    {{"type", "VerticalLayoutGroup"},
                     {"padding", 4},
                     {"spacing", 12},
                     {"childControlWidth", true},
                     {"childForceExpandHeight", false}},
                    {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}}}});
    auto* content = Get<engine::RectTransform>("Canvas/Content");
    Frame();
    // With no rows only the padding is left, 4 above and 4 below, and no spacing is counted.
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 8.f);
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(scene().CreateGameObject("Row", content->transform()));
        auto* rt = rows.back()->AddComponent<engine::RectTransform>();
        // Width 0 is fine here because the column controls it; the height is kept and is what the
        // fitter adds up.
        rt->sizeDelta = {0, 150};
    }
    Frame();
    // Spacing counts only between rows: 450 + 24 + 8 = 482.
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 3 * 150.f + 2 * 12.f + 8.f);
    EXPECT_FLOAT_EQ(rows[2]->GetComponent<engine::RectTransform>()->GetWorldRect().width, 1920.f - 8.f);
    // An inactive row gives up its height and one spacing as well, which brings the content from
    // 482 to 320.
    rows[1]->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 2 * 150.f + 12.f + 8.f);
    // Read after the frame, since the fitter has just changed the height. The third row's y is its
    // bottom edge, found by going down from the top past the padding, the first row, one gap and
    // its own height, so it has moved into the hidden row's place.
    const UIRect top = content->GetWorldRect();
    EXPECT_FLOAT_EQ(rows[2]->GetComponent<engine::RectTransform>()->GetWorldRect().y,
                    top.y + top.height - 4.f - 150.f - 12.f - 150.f);
}

TEST_F(LayoutGroups, FitterFollowsItsText) {
    BuildCanvas({{{"name", "Tag"},
                  {"components",
                   {RectAt({0, 0}, {10, 10}),
                    {{"type", "Text"}, {"text", "Sale"}, {"wrap", false}, {"fontSize", 40}},
                    {{"type", "ContentSizeFitter"},
                     {"horizontalFit", "PreferredSize"},
                     {"verticalFit", "PreferredSize"}}}}}});
    Frame();
    auto* rt = Get<engine::RectTransform>("Canvas/Tag");
    auto* text = Get<engine::Text>("Canvas/Tag");
    // A copy, because the fitter overwrites sizeDelta once the text changes.
    const Vector2 shortSize = rt->sizeDelta;
    // Loose bounds: the exact size depends on the font, but the fitter must have grown the box
    // from its initial 10x10.
    EXPECT_GT(shortSize.x, 40.f);
    EXPECT_GT(shortSize.y, 30.f);
    text->text = "Sale: everything must go";
    Frame();
    // 24 characters against 4, so over three times the width holds for any ordinary letter shapes.
    EXPECT_GT(rt->sizeDelta.x, 3.f * shortSize.x);
    // Wrapping is off, so the longer text stays on one line and only the width may change.
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, shortSize.y);
    // Laid out in its own fitted box, nothing is cut.
    EXPECT_EQ(text->layout().size.x, rt->sizeDelta.x);
}
