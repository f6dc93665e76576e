// The renderer's shader warm-up draws only into its own tiny target: the frames around it, with a
// lit scene, an outline, the sky, the off-screen blit and a cached UI list, come out as without it.
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include "RenderWindowFixture.h"
#include <GLES3/gl3.h>

using namespace engine;
using rendertest::Image;

namespace {

constexpr int kW = 320, kH = 240;

// Sets up one scene that uses many drawing paths at once, so state left behind by the warm-up has
// many places to show. The renderers are locals of the test and are therefore destroyed before
// TearDown closes the window.
class ShaderWarmUp : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.Enter()) GTEST_SKIP() << "no display";
        for (int attempt = 0; attempt < 2 && !window_; ++attempt)
            window_ = Window::Create({"warm-up test", kW, kH, false, false});
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
        Scene& s = SceneManager::persistentScene();
        GameObject* cam = s.CreateGameObject("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        s.CreateGameObject("Sun")->AddComponent<Light>();
        GameObject* cube = s.CreateGameObject("Cube");
        cube->transform()->setPosition({0, 0, 4});
        auto* r = cube->AddComponent<MeshRenderer>();
        r->setMesh("Cube");
        r->material.color = {1, 0, 0, 0.6f}; // the transparent pass
        cube->AddComponent<Outline>()->outlineColor = {0, 0, 1, 1};
        list_.vertices = {{{10, 10}, {0, 0}, {0, 1, 0, 1}},
                          {{60, 10}, {1, 0}, {0, 1, 0, 1}},
                          {{60, 40}, {1, 1}, {0, 1, 0, 1}},
                          {{10, 40}, {0, 1}, {0, 1, 0, 1}}};
        list_.indices = {0, 1, 2, 0, 2, 3};
        list_.commands.push_back({nullptr, 0, 6, false, {}});
        list_.version = 7; // uploaded once, then reused while unchanged
        Renderer::SetUIDrawListProvider([this] { return &list_; });
        Renderer::SetRenderScale(0.75f); // the off-screen target and its blit
    }
    void TearDown() override {
        window_.reset();
        SceneManager::Shutdown();
        Renderer::SetRenderScale(1.f);
        Renderer::SetUIDrawListProvider(nullptr);
        rendertest::RemoveTempDir();
    }
    // Takes the renderer as a parameter so that several can draw the same scene, and a fixed size
    // so that their images can be compared byte by byte.
    Image Frame(Renderer& renderer, const std::string& name) {
        renderer.Render(kW, kH);
        const std::string path = rendertest::TempPng(name);
        EXPECT_TRUE(renderer.WriteScreenshot(path));
        return rendertest::ReadPng(path).value_or(Image{});
    }
    static int MaxDifference(const Image& a, const Image& b) {
        // 256 is more than two bytes can differ, so a missing or wrongly sized image fails any
        // tolerance.
        if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 256;
        int worst = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        return worst;
    }

    rendertest::DisplayGuard display_;
    std::unique_ptr<Window> window_;
    UIDrawList list_;
};

} // namespace

TEST_F(ShaderWarmUp, FramesBeforeAndAfterTheWarmUpAreTheSame) {
    // The reference picture, from a renderer that never warms up and is destroyed before the next
    // one starts.
    Image cold;
    {
        Renderer plain;
        ASSERT_TRUE(plain.ok());
        cold = Frame(plain, "cold");
        EXPECT_FALSE(plain.warmedUp());
    }
    // Without this check, two images that both lack the UI quad would count as equal.
    ASSERT_TRUE(rendertest::Near(cold.At(30, 25), {0, 255, 0})) << "the UI quad is drawn";

    Renderer renderer;
    renderer.WarmUp(); // before the first frame, as at start-up without a loading screen
    EXPECT_TRUE(renderer.warmedUp());
    // A GL error raised during the warm-up stays pending until it is read, so it would surface
    // here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_LE(MaxDifference(Frame(renderer, "warm-first"), cold), 2);
    // Mid-run, a piece per frame as behind the loading screen.
    const Image before = Frame(renderer, "before");
    EXPECT_LE(MaxDifference(before, cold), 2);
    Renderer stepped;
    // Drawn only for its effect: the stepped renderer has already rendered this scene once when
    // the first piece runs, as it would in the middle of a run.
    Frame(stepped, "loading");
    int steps = 0;
    // The cap of 100 ends the loop should WarmUpStep never return false.
    while (stepped.WarmUpStep() && steps < 100) {
        ++steps;
        // Compared after each piece, so a failure names the step that disturbed the frame and not
        // just the whole warm-up.
        EXPECT_LE(MaxDifference(Frame(stepped, "between"), before), 2) << "after step " << steps;
    }
    EXPECT_GT(steps, 0) << "the warm-up comes in pieces";
    EXPECT_TRUE(stepped.warmedUp());
    // Calling it again after the end must do nothing more than report that no work is left.
    EXPECT_FALSE(stepped.WarmUpStep());
    EXPECT_LE(MaxDifference(Frame(stepped, "after"), before), 2);
}
