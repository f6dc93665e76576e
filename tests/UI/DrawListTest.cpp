#include "Engine/Platform/Application.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CutoutMask.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteLoader.h"
#include "Engine/UI/Text.h"
#include "UIFixture.h"
#include <filesystem>
#include <stb_image_write.h>

using engine::Image;
using engine::UIDrawList;
using engine::Vector2;
using engine::Vector4;

namespace {

// Bounds of the vertices of command i (top-left pixels).
struct Box {
    Vector2 min{1e9f}, max{-1e9f};
};
Box BoundsOf(const UIDrawList& l, size_t cmd) {
    Box b;
    const auto& c = l.commands.at(cmd);
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const Vector2 p = l.vertices.at(l.indices.at(i)).position;
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

class DrawList : public UIFixture {
protected:
    // Canvas with scale 1: screen 1920x1080.
    void SetUp() override {
        UIFixture::SetUp();
        engine::Input::SetScreenSize({1920, 1080});
    }
    const UIDrawList& Draw() {
        Frame();
        return *engine::UISystem::drawList();
    }
};

} // namespace

TEST_F(DrawList, FillAmountCropsTheImage) {
    // 400x200 image with its bottom-left corner at (100, 100) px; top-left y of its top edge = 780.
    BuildCanvas({{{"name", "Bar"},
                  {"components",
                   {{{"type", "RectTransform"},
                     {"anchorMin", {0, 0}},
                     {"anchorMax", {0, 0}},
                     {"pivot", {0, 0}},
                     {"anchoredPosition", {100, 100}},
                     {"sizeDelta", {400, 200}}},
                    {{"type", "Image"}, {"imageType", "Filled"}}}}}});
    auto* img = Get<Image>("Canvas/Bar");
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float fill;
        Vector2 min, max; // expected bounds, top-left pixels
    } cases[] = {
        {"quarter from the left", Image::FillMethod::Horizontal, 0, 0.25f, {100, 780}, {200, 980}},
        {"quarter from the right", Image::FillMethod::Horizontal, 1, 0.25f, {400, 780}, {500, 980}},
        {"half from the bottom", Image::FillMethod::Vertical, 0, 0.5f, {100, 880}, {500, 980}},
        {"half from the top", Image::FillMethod::Vertical, 1, 0.5f, {100, 780}, {500, 880}},
        {"radial half clockwise from the top", Image::FillMethod::Radial360, 2, 0.5f, {300, 780}, {500, 980}},
        {"radial full", Image::FillMethod::Radial360, 0, 1.f, {100, 780}, {500, 980}},
        {"over-full is full", Image::FillMethod::Horizontal, 0, 7.f, {100, 780}, {500, 980}},
    };
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.fill;
        const UIDrawList& l = Draw();
        ASSERT_EQ(l.commands.size(), 1u) << c.name;
        const Box b = BoundsOf(l, 0);
        EXPECT_NEAR(b.min.x, c.min.x, 0.01f) << c.name;
        EXPECT_NEAR(b.min.y, c.min.y, 0.01f) << c.name;
        EXPECT_NEAR(b.max.x, c.max.x, 0.01f) << c.name;
        EXPECT_NEAR(b.max.y, c.max.y, 0.01f) << c.name;
    }
    // Nothing to draw when empty (or NaN).
    for (const float empty : {0.f, -1.f, std::nanf("")}) {
        img->fillAmount = empty;
        EXPECT_TRUE(Draw().commands.empty()) << empty;
    }
    // A quarter of a radial fill covers one quadrant: the ring of the hold-to-pick-up timer.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillAmount = 0.25f;
    const Box q = BoundsOf(Draw(), 0);
    EXPECT_NEAR(q.min.x, 300.f, 0.01f);
    EXPECT_NEAR(q.max.y, 880.f, 0.01f);
}

TEST_F(DrawList, MasksClipChildrenAndOrderFollowsCanvasesThenHierarchy) {
    // Viewport 400x400 centred, masked; inside it a child sticking out to the right, a grandchild
    // under a nested mask, and a child wholly outside (culled).
    const nlohmann::json inner = {
        {"name", "Inner"},
        {"components", {RectAt({-100, 0}, {100, 100}), {{"type", "Image"}}, {{"type", "RectMask"}}}},
        {"children",
         nlohmann::json::array(
             {{{"name", "Deep"}, {"components", {RectAt({0, 0}, {300, 50}), {{"type", "Image"}}}}}})}};
    const nlohmann::json view = {
        {"name", "View"},
        {"components",
         {RectAt({0, 0}, {400, 400}), {{"type", "Image"}}, {{"type", "Mask"}, {"showMaskGraphic", false}}}},
        {"children",
         nlohmann::json::array(
             {{{"name", "Wide"}, {"components", {RectAt({200, 0}, {400, 100}), {{"type", "Image"}}}}},
              inner,
              {{"name", "Away"}, {"components", {RectAt({900, 0}, {50, 50}), {{"type", "Image"}}}}}})}};
    BuildCanvas(view, 1, "Front");
    BuildCanvas(
        nlohmann::json::array(
            {{{"name", "Back"},
              {"components", {RectAt({0, 0}, {1920, 1080}), {{"type", "Image"}, {"color", {0, 0, 1, 1}}}}}}}),
        0, "Behind");
    const UIDrawList& l = Draw();
    // Back (canvas 0) first; the view's graphic only marks the stencil; Wide and Inner share the view's
    // clip, stencil level and one command; Deep has its own clip; Away is culled; the view's shape is
    // taken out of the stencil last.
    using engine::UIStencilOp;
    ASSERT_EQ(l.commands.size(), 5u);
    EXPECT_TRUE(l.usesStencil);
    EXPECT_FALSE(l.commands[0].clip);
    EXPECT_EQ(l.commands[0].stencilRef, 0);
    EXPECT_EQ(l.vertices[l.indices[l.commands[0].firstIndex]].color, Vector4(0, 0, 1, 1));
    EXPECT_EQ(l.commands[1].stencilOp, UIStencilOp::Increment);
    EXPECT_EQ(l.commands[1].stencilRef, 0);
    EXPECT_FALSE(l.commands[1].colorWrite);
    // View covers x 760..1160, top-left y 340..740.
    const Vector4 viewClip{760, 340, 400, 400};
    EXPECT_TRUE(l.commands[2].clip);
    EXPECT_EQ(l.commands[2].clipRect, viewClip);
    EXPECT_EQ(l.commands[2].stencilRef, 1);
    EXPECT_EQ(l.commands[2].stencilOp, UIStencilOp::Keep);
    EXPECT_NEAR(BoundsOf(l, 2).max.x, 1360.f, 0.01f); // geometry is whole; the renderer clips
    EXPECT_EQ(l.commands[2].indexCount, 12u);
    // Deep is clipped to the intersection of both masks: Inner spans x 810..910, y 490..590.
    EXPECT_TRUE(l.commands[3].clip);
    EXPECT_EQ(l.commands[3].clipRect, Vector4(810, 490, 100, 100));
    EXPECT_EQ(l.commands[4].stencilOp, UIStencilOp::Decrement);
    EXPECT_EQ(l.commands[4].stencilRef, 1);
    EXPECT_EQ(BoundsOf(l, 4).min, Vector2(760, 340));

    // Touches are clipped the same way: the part of Wide outside the view is not there.
    EXPECT_EQ(engine::UISystem::Raycast({1100, 540}), engine::UISystem::Find("Front/View/Wide"));
    EXPECT_EQ(engine::UISystem::Raycast({1300, 540}), engine::UISystem::Find("Behind/Back"));
}

TEST_F(DrawList, GroupAlphaAndTintMultiplyTheColour) {
    BuildCanvas({{{"name", "Panel"},
                  {"components",
                   {RectAt({0, 0}, {100, 100}),
                    {{"type", "CanvasGroup"}, {"alpha", 0.5}},
                    {{"type", "Image"}, {"color", {1, 0.5, 1, 0.8}}}}}}});
    EXPECT_EQ(Draw().vertices.at(0).color, Vector4(1, 0.5f, 1, 0.4f));
    Get<engine::CanvasGroup>("Canvas/Panel")->alpha = 0.f;
    EXPECT_TRUE(Draw().commands.empty());                      // invisible: nothing drawn
    EXPECT_NE(engine::UISystem::Raycast({960, 540}), nullptr); // but it still catches touches
}

TEST_F(DrawList, SpritesLoadFromContentAndMissingOnesDrawPlain) {
    const auto dir = std::filesystem::temp_directory_path() / ("ui_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    const uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(stbi_write_png((dir / "UI" / "Dot.png").string().c_str(), 2, 2, 4, px, 8));
    const std::string oldContent = engine::Application::contentPath();
    engine::Application::SetContentPath(dir.string());
    engine::SpriteLoader::ClearCache();

    BuildCanvas(
        {{{"name", "Icon"},
          {"components", {RectAt({0, 0}, {64, 64}), {{"type", "Image"}, {"sprite", "UI/Dot"}}}}},
         {{"name", "Gone"},
          {"components", {RectAt({200, 0}, {64, 64}), {{"type", "Image"}, {"sprite", "UI/Missing.png"}}}}},
         {{"name", "Sneaky"},
          {"components",
           {RectAt({400, 0}, {64, 64}), {{"type", "Image"}, {"sprite", "../../etc/passwd"}}}}}});
    auto tex = Get<Image>("Canvas/Icon")->texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 2);
    EXPECT_EQ(tex->pixels.at(15), 128);
    EXPECT_EQ(Get<Image>("Canvas/Gone")->texture(), nullptr);
    EXPECT_EQ(Get<Image>("Canvas/Sneaky")->texture(), nullptr);
    const UIDrawList& l = Draw();
    ASSERT_EQ(l.commands.size(), 2u); // textured icon, then both plain quads in one command
    EXPECT_EQ(l.commands[0].texture, tex);
    EXPECT_EQ(l.commands[1].texture, nullptr);
    EXPECT_EQ(l.commands[1].indexCount, 12u);

    engine::Application::SetContentPath(oldContent);
    engine::SpriteLoader::ClearCache();
    std::filesystem::remove_all(dir);
}

TEST_F(DrawList, ScreensWrittenInShortFormReadAsMeant) {
    BuildCanvas(
        {{{"name", "Back"},
          {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}}},
         {{"name", "Bar"},
          {"components",
           {RectAt({0, 0}, {400, 40}),
            {{"type", "Image"}, {"fillMethod", "horizontal"}, {"fillAmount", 0.5}}}}},
         {{"name", "Label"},
          {"components", {RectAt({0, 0}, {400, 40}), {{"type", "Text"}, {"alignment", "center"}}}}},
         {{"name", "Corner"},
          {"components", {RectAt({0, 0}, {400, 40}), {{"type", "Text"}, {"alignment", "lowerright"}}}}}});
    EXPECT_EQ(Get<engine::RectTransform>("Canvas/Back")->GetWorldRect(), (engine::UIRect{0, 0, 1920, 1080}));
    EXPECT_EQ(Get<Image>("Canvas/Bar")->type, Image::Type::Filled);
    EXPECT_NEAR(BoundsOf(Draw(), 0).max.x - BoundsOf(Draw(), 0).min.x, 200.f, 0.01f);
    EXPECT_EQ(Get<engine::Text>("Canvas/Label")->alignment, engine::Text::Alignment::MiddleCenter);
    EXPECT_EQ(Get<engine::Text>("Canvas/Corner")->alignment, engine::Text::Alignment::LowerRight);
}

TEST_F(DrawList, TextDrawsItsGlyphsInsideItsBoxAtCanvasScale) {
    BuildCanvas({{{"name", "Cash"},
                  {"components",
                   {{{"type", "RectTransform"},
                     {"anchorMin", {0, 0}},
                     {"anchorMax", {0, 0}},
                     {"pivot", {0, 0}},
                     {"anchoredPosition", {100, 100}},
                     {"sizeDelta", {600, 120}}},
                    {{"type", "Text"}, {"text", "$100.00"}, {"fontSize", 60}, {"color", {0, 1, 0, 1}}}}}}});
    auto heightAt = [&](engine::Vector2 screen, engine::Vector2 boxMin, engine::Vector2 boxMax) {
        engine::Input::SetScreenSize(screen);
        const UIDrawList& l = Draw();
        EXPECT_EQ(l.commands.size(), 1u);
        if (l.commands.empty()) return 0.f;
        EXPECT_NE(l.commands[0].texture, nullptr); // the glyph atlas
        EXPECT_EQ(l.commands[0].indexCount % 6, 0u);
        EXPECT_GE(l.commands[0].indexCount, 6u * 6u); // at least six inked glyphs
        const Box b = BoundsOf(l, 0);
        EXPECT_GE(b.min.x, boxMin.x - 0.5f);
        EXPECT_GE(b.min.y, boxMin.y - 0.5f);
        EXPECT_LE(b.max.x, boxMax.x + 0.5f);
        EXPECT_LE(b.max.y, boxMax.y + 0.5f);
        EXPECT_EQ(l.vertices.at(0).color, Vector4(0, 1, 0, 1));
        return b.max.y - b.min.y;
    };
    // Box in top-left pixels: x 100..700, y 860..980 at scale 1; at 2/3 x 66.7..466.7, y 573.3..653.3.
    const float big = heightAt({1920, 1080}, {100, 860}, {700, 980});
    const float small = heightAt({1280, 720}, {66.6f, 573.3f}, {466.7f, 653.4f});
    EXPECT_NEAR(small / big, 2.f / 3.f, 0.08f);
}

TEST_F(DrawList, CutoutLeavesAHoleForDrawingAndTouches) {
    BuildCanvas(nlohmann::json::array(
        {{{"name", "Back"}, {"components", {RectAt({0, 0}, {1920, 1080}), {{"type", "Image"}}}}},
         ButtonAt("Target", {0, 0}, {100, 100}),
         {{"name", "Dim"},
          {"components",
           {RectAt({0, 0}, {1920, 1080}),
            {{"type", "Image"}, {"color", {0, 0, 0, 0.7}}},
            {{"type", "CutoutMask"}, {"padding", {20, 10}}}}}}}));
    auto* cutout = Get<engine::CutoutMask>("Canvas/Dim");
    engine::GameObject* target = engine::UISystem::Find("Canvas/Target");
    engine::GameObject* dim = engine::UISystem::Find("Canvas/Dim");
    // No target yet: the dim covers everything.
    EXPECT_EQ(engine::UISystem::Raycast({960, 540}), dim);
    cutout->target = target;
    const UIDrawList& l = Draw();
    // Back and Target, then the hole into the stencil, the dim outside it, and the hole out again.
    using engine::UIStencilOp;
    ASSERT_EQ(l.commands.size(), 4u);
    EXPECT_EQ(l.commands[1].stencilOp, UIStencilOp::Increment);
    EXPECT_FALSE(l.commands[1].colorWrite);
    EXPECT_EQ(BoundsOf(l, 1).min, Vector2(960 - 70, 540 - 60)); // 140x120 around the 100x100 target
    EXPECT_EQ(BoundsOf(l, 1).max, Vector2(960 + 70, 540 + 60));
    EXPECT_EQ(l.commands[2].stencilOp, UIStencilOp::Keep);
    EXPECT_EQ(l.commands[2].stencilRef, 0);
    EXPECT_EQ(l.commands[3].stencilOp, UIStencilOp::Decrement);
    EXPECT_EQ(l.commands[3].stencilRef, 1);
    // Touches in the hole reach what is under the dim; elsewhere the dim catches them.
    EXPECT_EQ(engine::UISystem::Raycast({960, 540}), target);
    EXPECT_EQ(engine::UISystem::Raycast({960 + 65, 540}), engine::UISystem::Find("Canvas/Back"));
    EXPECT_EQ(engine::UISystem::Raycast({960 + 75, 540}), dim);
    EXPECT_EQ(engine::UISystem::Raycast({100, 100}), dim);
}
