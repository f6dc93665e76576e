// Canvas scaling at any window shape, and nested canvases drawn in a sort order of their own.
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UIFixture.h"

using engine::Canvas;
using engine::Vector2;
using engine::Vector4;

namespace {

class CanvasScaler : public UIFixture {
protected:
    Canvas* ExpandCanvas() {
        auto* c = Build({{"name", "Canvas"},
                         {"components",
                          {{{"type", "Canvas"},
                            {"referenceResolution", {1920, 1080}},
                            {"screenMatchMode", "Expand"}}}}})
                      ->GetComponent<Canvas>();
        return c;
    }
    // Colour of the last quad drawn whose vertices all lie around `p` (top-left pixels).
    static Vector4 TopColourAt(const engine::UIDrawList& l, Vector2 p) {
        Vector4 c(-1.f);
        for (const auto& cmd : l.commands)
            for (uint32_t i = cmd.firstIndex; i + 5 < cmd.firstIndex + cmd.indexCount + 1; i += 6) {
                Vector2 mn(1e9f), mx(-1e9f);
                for (uint32_t k = 0; k < 6; ++k) {
                    const Vector2 v = l.vertices[l.indices[i + k]].position;
                    mn = glm::min(mn, v);
                    mx = glm::max(mx, v);
                }
                if (p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y)
                    c = l.vertices[l.indices[i]].color;
            }
        return c;
    }
};

} // namespace

TEST_F(CanvasScaler, ExpandKeepsTheWholeReferenceAreaOnScreenAtEveryAspect) {
    Canvas* c = ExpandCanvas();
    struct Case {
        Vector2 screen;
        float scale;
    };
    const Case cases[] = {
        {{640, 360}, 1.f / 3.f},                                                 // 16:9, small
        {{800, 600}, 800.f / 1920},                                              // 4:3: width decides
        {{1024, 768}, 1024.f / 1920},  {{1920, 1080}, 1.f}, {{2560, 1080}, 1.f}, // 21:9: height decides
        {{1080, 1920}, 1080.f / 1920},                                           // portrait
    };
    for (const Case& k : cases) {
        engine::Input::SetScreenSize(k.screen);
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y);
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-5f);
        const Vector2 units = c->RootFrame().local.size();
        EXPECT_GE(units.x, 1920.f - 0.01f);
        EXPECT_GE(units.y, 1080.f - 0.01f);
    }
    // Shrink is the other way round: the reference area fills the screen and overhangs one axis.
    c->screenMatchMode = Canvas::ScreenMatchMode::Shrink;
    engine::Input::SetScreenSize({800, 600});
    EXPECT_NEAR(c->scaleFactor(), 600.f / 1080, 1e-5f);
}

TEST_F(CanvasScaler, NestedCanvasThatOverridesSortingDrawsAndTakesTouchesInItsOwnOrder) {
    engine::Input::SetScreenSize({1920, 1080});
    // A low canvas with a notice strip at its top; a higher canvas covering the whole screen.
    BuildCanvas(
        nlohmann::json::array({{{"name", "Notice"},
                                {"components",
                                 {RectAt({0, -100}, {600, 80}, {0.5f, 1.f}),
                                  {{"type", "Image"}, {"color", {1, 0, 0, 1}}},
                                  {{"type", "Canvas"}, {"overrideSorting", true}, {"sortOrder", 100}}}}}}),
        0, "Low");
    BuildCanvas(
        nlohmann::json::array(
            {{{"name", "Panel"},
              {"components", {RectAt({0, 0}, {1920, 1080}), {{"type", "Image"}, {"color", {0, 0, 1, 1}}}}}}}),
        10, "High");
    Frame();
    // The notice keeps its place in its parent (top centre, 100 down) and is drawn over the panel.
    const auto* notice = engine::UISystem::Find("Low/Notice");
    const engine::UIRect r = notice->GetComponent<engine::RectTransform>()->GetWorldRect();
    EXPECT_NEAR(r.x, 660.f, 0.01f);
    EXPECT_NEAR(r.y + r.height, 1080.f - 100.f + 40.f, 0.01f);
    EXPECT_EQ(TopColourAt(*engine::UISystem::drawList(), {960, 100}), Vector4(1, 0, 0, 1));
    EXPECT_EQ(engine::UISystem::Raycast({960, 1080 - 100}), notice);

    // Without the override it is a plain node of its parent's tree again: under the panel.
    notice->GetComponent<Canvas>()->overrideSorting = false;
    Frame();
    EXPECT_EQ(TopColourAt(*engine::UISystem::drawList(), {960, 100}), Vector4(0, 0, 1, 1));
    EXPECT_EQ(engine::UISystem::Raycast({960, 1080 - 100}), engine::UISystem::Find("High/Panel"));
}

TEST_F(CanvasScaler, TextScaledToNothingDrawsNothing) {
    engine::Input::SetScreenSize({1920, 1080});
    BuildCanvas(nlohmann::json::array(
        {{{"name", "Badge"},
          {"components", {RectAt({0, 0}, {300, 100})}},
          {"children",
           nlohmann::json::array({{{"name", "Label"},
                                   {"components",
                                    {{{"type", "RectTransform"}, {"stretch", true}},
                                     {{"type", "Text"}, {"text", "STORE"}, {"fontSize", 40}}}}}})}}}));
    Frame();
    ASSERT_FALSE(engine::UISystem::drawList()->vertices.empty());
    engine::UISystem::Find("Canvas/Badge")->transform()->setLocalScale(engine::Vector3(0.f));
    Frame();
    EXPECT_TRUE(engine::UISystem::drawList()->vertices.empty());
}
