/*
 * Checks the arithmetic that turns anchors, pivot, position and size into screen rectangles, and
 * the canvas scale applied on top. One table of rectangles is measured on two screen sizes, the
 * scale factor is tested by itself on a bare canvas, and nested objects show how a parent's
 * rectangle and scale reach its children. Rectangles are in screen pixels, measured from the
 * bottom left with y up.
 */
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "UIFixture.h"

using engine::UIRect;
using engine::Vector2;

namespace {

// The small tolerance absorbs rounding from the 2/3 scale, which a float can't hold exactly.
void ExpectRect(const UIRect& got, const UIRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.02f) << what;
    EXPECT_NEAR(got.y, want.y, 0.02f) << what;
    EXPECT_NEAR(got.width, want.width, 0.02f) << what;
    EXPECT_NEAR(got.height, want.height, 0.02f) << what;
}

struct LayoutCase {
    const char* name;
    // Anchors are fractions of the parent, and size is added to the span between them. With
    // margins on the phone the width is 2400 - 100 = 2300 and x is 1200 - 2300 / 2 = 50. For the
    // top-right corner the pivot lands at (2400 - 20, 1080 - 30), and taking off the full size
    // gives (2180, 950).
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    UIRect phone;   // 2400x1080: canvas scale 1, canvas 2400x1080 units
    UIRect desktop; // 1280x720: canvas scale 2/3, canvas 1920x1080 units
};

// The desktop's canvas scale, 720 / 1080. Desktop values are written in canvas units times k: the
// centred box starts at 960 - 200 = 760 units.
constexpr float k = 2.f / 3.f;
const LayoutCase kCases[] = {
    {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 2400, 1080}, {0, 0, 1280, 720}},
    {"stretch with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-100, -50},
     {50, 25, 2300, 1030},
     {50 * k, 25 * k, 1820 * k, 1030 * k}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {200, 100},
     {2180, 950, 200, 100},
     {1700 * k, 950 * k, 200 * k, 100 * k}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 10},
     {300, 150},
     {10, 10, 300, 150},
     {10 * k, 10 * k, 300 * k, 150 * k}},
    {"centre",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 100},
     {400, 200},
     {1000, 540, 400, 200},
     {760 * k, 540 * k, 400 * k, 200 * k}},
    {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 120}, {0, 0, 2400, 120}, {0, 0, 1280, 80}},
};

class RectLayout : public UIFixture {};

} // namespace

TEST_F(RectLayout, AnchorsAndPivotFollowTheScreenThroughTheCanvasScaler) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& c : kCases)
        children.push_back({{"name", c.name},
                            {"components",
                             {{{"type", "RectTransform"},
                               {"anchorMin", {c.anchorMin.x, c.anchorMin.y}},
                               {"anchorMax", {c.anchorMax.x, c.anchorMax.y}},
                               {"pivot", {c.pivot.x, c.pivot.y}},
                               {"anchoredPosition", {c.pos.x, c.pos.y}},
                               {"sizeDelta", {c.size.x, c.size.y}}}}}});
    BuildCanvas(children);
    for (const bool phone : {true, false}) {
        // No frame is run between resizing and reading, so GetWorldRect has to answer for the new
        // screen by itself.
        engine::Input::SetScreenSize(phone ? Vector2(2400, 1080) : Vector2(1280, 720));
        for (const auto& c : kCases) {
            auto* rt = Get<engine::RectTransform>(std::string("Canvas/") + c.name);
            // Must stop the test, as the next line dereferences the pointer.
            ASSERT_NE(rt, nullptr) << c.name;
            ExpectRect(rt->GetWorldRect(), phone ? c.phone : c.desktop,
                       std::string(c.name) + (phone ? " on phone" : " on desktop"));
        }
    }
}

TEST_F(RectLayout, ScaleFactorBlendsWidthAndHeight) {
    struct Case {
        Vector2 screen;
        float match;
        // Width and height ratios to a 1920x1080 reference, blended as powers: 1.25 for the width
        // and 1 for the height give the square root of 1.25, about 1.118, at match 0.5, where a
        // plain average would give 1.125.
        float scale;
    } cases[] = {
        {{2400, 1080}, 0.f, 1.25f},      // width only
        {{2400, 1080}, 1.f, 1.f},        // height only
        {{2400, 1080}, 0.5f, 1.118034f}, // geometric blend
        {{1280, 720}, 0.3f, 2.f / 3.f},  // same aspect as the reference: match is irrelevant
        {{3840, 2160}, 0.f, 2.f},
    };
    auto* g = Build({{"name", "C"}, {"components", {{{"type", "Canvas"}}}}});
    auto* canvas = g->GetComponent<engine::Canvas>();
    for (const auto& c : cases) {
        engine::Input::SetScreenSize(c.screen);
        // Set on the live canvas, so scaleFactor must use the current fields and screen size and
        // not values kept from when it was built.
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2.f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
}

TEST_F(RectLayout, ChildrenFollowParentRectAndTransformScale) {
    // A centred 400x200 panel scaled to half; a 100x50 badge pinned to its top-right corner.
    BuildCanvas({{{"name", "Panel"},
                  {"scale", {0.5, 0.5, 1}},
                  {"components", {RectAt({0, 0}, {400, 200})}},
                  {"children",
                   {{{"name", "Badge"},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"anchorMin", {1, 1}},
                        {"anchorMax", {1, 1}},
                        {"pivot", {1, 1}},
                        {"sizeDelta", {100, 50}}}}},
                     {"children", {{{"name", "Plain"}}}}}}}}});
    // Canvas scale 1, so only the panel's own half scale shows in the numbers.
    engine::Input::SetScreenSize({2400, 1080});
    // The panel shrinks around its centre at (1200, 540): 200x100 starting at (1100, 490).
    ExpectRect(Get<engine::RectTransform>("Canvas/Panel")->GetWorldRect(), {1100, 490, 200, 100}, "panel");
    auto* badge = Get<engine::RectTransform>("Canvas/Panel/Badge");
    // The badge inherits the half scale and becomes 50x25. Its top-right corner stays on the
    // panel's at (1300, 590), which puts its origin at (1250, 565).
    ExpectRect(badge->GetWorldRect(), {1250, 565, 50, 25}, "badge");
    EXPECT_FLOAT_EQ(badge->worldScale().x, 0.5f);
    // An object without a RectTransform covers its parent's rectangle.
    ExpectRect(engine::RectTransform::FrameOf(engine::UISystem::Find("Canvas/Panel/Badge/Plain")).world(),
               badge->GetWorldRect(), "plain child");
}
