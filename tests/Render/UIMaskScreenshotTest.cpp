// Stencil masks in a real window: a graphic's shape clips its children, and a cut-out dims everything
// but a hole around a target widget.
#include "../UI/UIFixture.h"
#include "Engine/Core/Resources.h"
#include "Engine/UI/CutoutMask.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Presentation/SoftMask.h"
#include "RenderWindowFixture.h"

using namespace engine;
using rendertest::Near;

namespace {

const glm::ivec3 kBlue{0, 0, 255}, kGreen{0, 255, 0}, kRed{255, 0, 0}, kBlack{0, 0, 0};

// Describes an image that fills its parent, which makes it usable both as a backdrop and as a
// child that covers its mask completely.
nlohmann::json Stretched(const char* name, std::vector<float> rgba) {
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Image"}, {"color", rgba}}}}};
}

// Adds a real window and renderer to the UI fixture, so that laid-out widgets can be checked as
// pixels. The base fixture is set up first and torn down last, because the UI must exist for as
// long as the renderer may ask for its draw list.
class UIMaskWindow : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        if (!display_.Enter()) GTEST_SKIP() << "no display";
        window_ = Window::Create({"mask test", 320, 240, false, false});
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->ok());
        window_->DrawableSize(w_, h_);
        // Layout has to use the window's real drawable size, or widget positions would not match
        // pixel positions in the screenshot.
        Input::SetScreenSize({static_cast<float>(w_), static_cast<float>(h_)});
        // Asks for the list on each call, so the renderer sees the one most recently built.
        Renderer::SetUIDrawListProvider([] { return UISystem::drawList(); });
    }
    void TearDown() override {
        Renderer::SetUIDrawListProvider(nullptr);
        renderer_.reset();
        window_.reset();
        rendertest::RemoveTempDir();
        UIFixture::TearDown();
    }
    // A pixel-unit canvas holding `children`.
    GameObject* PixelCanvas(nlohmann::json children) {
        // With a constant pixel size, a widget of 60 units covers 60 pixels, and the offsets in
        // the tests can be read as pixels.
        return Build({{"name", "Canvas"},
                      {"components", {{{"type", "Canvas"}, {"scaleMode", "ConstantPixelSize"}}}},
                      {"children", children}});
    }
    rendertest::Image Shot(const std::string& name) {
        // Must come before Render, which draws the list as it was last built; changes to widgets
        // would otherwise not show.
        UISystem::BuildDrawList();
        renderer_->Render(w_, h_);
        const std::string path = rendertest::TempPng(name);
        EXPECT_TRUE(renderer_->WriteScreenshot(path));
        // PIZZERIA_SHOT_DIR keeps the pictures for a person to look at.
        if (const char* keep = std::getenv("PIZZERIA_SHOT_DIR"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        return rendertest::ReadPng(path).value_or(rendertest::Image{});
    }
    // Offsets count from the middle of the window, with positive dy going down, as in the image.
    glm::ivec3 Centre(const rendertest::Image& img, int dx, int dy) {
        return img.At(w_ / 2 + dx, h_ / 2 + dy);
    }

    rendertest::DisplayGuard display_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    int w_ = 0, h_ = 0;
};

} // namespace

TEST_F(UIMaskWindow, CutoutDimsEverythingButAnEllipseAroundItsTarget) {
    PixelCanvas(nlohmann::json::array(
        {Stretched("Back", {0, 0, 1, 1}),
         {{"name", "Target"},
          {"components", {RectAt({0, 0}, {60, 60}), {{"type", "Image"}, {"color", {0, 1, 0, 1}}}}}},
         {{"name", "Dim"},
          {"components",
           {{{"type", "RectTransform"}, {"stretch", true}},
            {{"type", "Image"}, {"color", {0, 0, 0, 1}}},
            {{"type", "CutoutMask"}, {"shape", "Ellipse"}, {"padding", {10, 10}}}}}}}));
    auto* cutout = Get<CutoutMask>("Canvas/Dim");
    // The target is assigned here because the JSON above does not name one.
    cutout->target = UISystem::Find("Canvas/Target");
    const rendertest::Image img = Shot("cutout");
    // The hole is the circle of radius 40 around the 60x60 target.
    EXPECT_TRUE(Near(Centre(img, 0, 0), kGreen, 30));
    EXPECT_TRUE(Near(Centre(img, 35, 0), kBlue, 30)) << "inside the hole, beside the target";
    EXPECT_TRUE(Near(Centre(img, 0, -36), kBlue, 30));
    // The padding of 10 on each side turns 60x60 into an 80x80 box. The point (36, 36) lies in
    // that box but about 51 from the centre, beyond the radius of 40, so a rectangular hole would
    // fail here.
    EXPECT_TRUE(Near(Centre(img, 36, 36), kBlack, 30)) << "the hole's box corner is outside the ellipse";
    EXPECT_TRUE(Near(img.At(10, 10), kBlack, 30));
    EXPECT_TRUE(Near(img.At(w_ - 10, h_ - 10), kBlack, 30));

    // The hole follows its target.
    Get<RectTransform>("Canvas/Target")->anchoredPosition = {-100, 0};
    const rendertest::Image moved = Shot("cutout-moved");
    // The target is now 100 px to the left, so the centre is well outside the hole and must be
    // dimmed.
    EXPECT_TRUE(Near(Centre(moved, 0, 0), kBlack, 30));
    EXPECT_TRUE(Near(Centre(moved, -100, 0), kGreen, 30));
}

TEST_F(UIMaskWindow, MaskClipsChildrenToItsGraphicsShape) {
    // The mask's graphic is half a square (a radial fill of 0.5); its red child fills the whole square.
    PixelCanvas(
        nlohmann::json::array({Stretched("Back", {0, 0, 1, 1}),
                               {{"name", "Shape"},
                                {"components",
                                 {RectAt({0, 0}, {200, 200}),
                                  {{"type", "Image"}, {"fillMethod", "Radial360"}, {"fillAmount", 0.5}},
                                  {{"type", "Mask"}, {"showMaskGraphic", false}}}},
                                {"children", nlohmann::json::array({Stretched("Fill", {1, 0, 0, 1})})}}}));
    const rendertest::Image img = Shot("mask");
    const glm::ivec3 left = Centre(img, -50, 0), right = Centre(img, 50, 0);
    // Accepts either half, since the test is about clipping and not about where the radial fill
    // starts.
    EXPECT_TRUE((Near(left, kRed, 30) && Near(right, kBlue, 30)) ||
                (Near(left, kBlue, 30) && Near(right, kRed, 30)))
        << "one half shows the child, the other the background";
    // The square reaches 100 px from the centre, so 110 is just past its edge.
    EXPECT_TRUE(Near(Centre(img, 0, 110), kBlue, 30)) << "outside the mask's rectangle";

    // Without the mask the child covers its whole rectangle.
    Get<Mask>("Canvas/Shape")->setEnabled(false);
    const rendertest::Image bare = Shot("unmasked");
    // Both sides turn red, which shows that the mask caused the difference above and not the
    // child's size.
    EXPECT_TRUE(Near(Centre(bare, -50, 0), kRed, 30));
    EXPECT_TRUE(Near(Centre(bare, 50, 0), kRed, 30));
}

TEST_F(UIMaskWindow, TheSpotlightsCutOutShapeIsClearOverItsTargetAndDarkAroundIt) {
    PixelCanvas(nlohmann::json::array(
        {Stretched("Back", {0, 0, 1, 1}),
         {{"name", "Target"},
          {"components", {RectAt({0, 0}, {60, 60}), {{"type", "Image"}, {"color", {0, 1, 0, 1}}}}}}}));
    const auto content = Resources::LoadJson("Resources/UI/IndicationMask");
    ASSERT_TRUE(content);
    Build(*content);
    auto* mask = Get<SoftMask>("IndicationMaskCanvas/IndicationMask");
    ASSERT_TRUE(mask);
    // With no duration there is no transition to wait for, so one Frame is enough before the
    // picture is taken.
    mask->Duration = 0.f;
    mask->Show(MaskType::Circle, UISystem::Find("Canvas/Target"));
    Frame();
    const rendertest::Image img = Shot("spotlight");
    // About a quarter of full brightness, as when a black overlay of 75 percent covers the colour:
    // 255 * 0.25 is roughly 64.
    const glm::ivec3 dimBlue{0, 0, 64}, dimGreen{0, 64, 0};
    EXPECT_TRUE(Near(Centre(img, 0, 0), kGreen, 30)) << "the cut-out";
    EXPECT_TRUE(Near(Centre(img, 20, 0), kGreen, 30));
    // (27, 27) is about 38 px from the centre. That is outside a circle of radius 30 but inside
    // the 60x60 target, so the target's green shows through the dim.
    EXPECT_TRUE(Near(Centre(img, 27, 27), dimGreen, 30)) << "the cut-out's corner is outside its circle";
    EXPECT_TRUE(Near(Centre(img, 60, 0), dimBlue, 30)) << "the dim around it";
    EXPECT_TRUE(Near(img.At(10, 10), dimBlue, 30));

    mask->Hide();
    Frame();
    const rendertest::Image hidden = Shot("spotlight-hidden");
    EXPECT_TRUE(Near(hidden.At(10, 10), kBlue, 30));
    // The same corner returns to full green, so hiding removes the dim from the target as well as
    // from the background.
    EXPECT_TRUE(Near(Centre(hidden, 27, 27), kGreen, 30));
}
