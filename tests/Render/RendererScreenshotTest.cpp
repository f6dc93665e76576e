/*
 * Renders small scenes in a real window, saves each frame as a PNG and compares chosen pixels with
 * expected colours. Scenes are built in the persistent scene, and Frame carries them through the
 * renderer, the file and the PNG reader. Window, renderer and some static Renderer settings form
 * shared state that TearDown resets in order. The last test goes through RunWindowed instead and
 * so does its own setup and cleanup. Without a display or a usable window the tests skip.
 */
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/WindowLoop.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include "RenderWindowFixture.h"

using namespace engine;
using rendertest::Image;
using rendertest::Near;

namespace {

constexpr int kW = 320, kH = 240;
const glm::ivec3 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// The default emission of 1 lets a cube show close to its plain material colour whatever the light
// does, so pixels can be compared with pure red or green.
GameObject* AddCube(const char* name, Vector3 pos, Vector4 color, float emission = 1.f) {
    GameObject* g = SceneManager::persistentScene().CreateGameObject(name);
    g->transform()->setPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->setMesh("Cube");
    r->material.color = color;
    r->material.emission = emission;
    return g;
}

// Camera at the origin looking along +Z, red cube ahead, green cube to the right (+X).
void BuildTinyScene() {
    GameObject* cam = SceneManager::persistentScene().CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* sun = SceneManager::persistentScene().CreateGameObject("Sun");
    sun->transform()->setEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    AddCube("Red", {0, 0, 4}, {1, 0, 0, 1});
    AddCube("Green", {2, 0, 4}, {0, 1, 0, 1});
}

class RendererWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here prevents the test body from running, but TearDown still runs, so it has to
        // cope with null window and renderer pointers.
        if (!display_.Enter()) GTEST_SKIP() << "no display";
        for (int attempt = 0; attempt < 2 && !window_; ++attempt)
            window_ = Window::Create({"render test", kW, kH, false, false});
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
        // Needs the GL context that comes with the window, hence the order.
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->ok());
    }
    void TearDown() override {
        // The renderer goes first, while the GL context it uses still exists.
        renderer_.reset();
        window_.reset();
        SceneManager::Shutdown();
        Renderer::SetRenderScale(1.f);
        // The provider may refer to a list on the stack of the finished test, so it must not
        // survive into the next one.
        Renderer::SetUIDrawListProvider(nullptr);
        rendertest::RemoveTempDir();
    }
    Image Frame(const std::string& name) {
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        renderer_->Render(w, h);
        const std::string path = rendertest::TempPng(name);
        // Expectations are used here because the ASSERT macros return void and do not compile in a
        // function that returns a value. On failure the caller gets an empty image.
        EXPECT_TRUE(renderer_->WriteScreenshot(path));
        auto img = rendertest::ReadPng(path);
        EXPECT_TRUE(img.has_value());
        return img.value_or(Image{});
    }

    // Declared first so that it is destroyed last, after the renderer and the window.
    rendertest::DisplayGuard display_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererWindowTest, SceneLandsWhereTheWorldConventionSays) {
    BuildTinyScene();
    for (float scale : {1.f, 0.5f}) {
        SCOPED_TRACE(scale);
        Renderer::SetRenderScale(scale);
        Image img = Frame("scene");
        ASSERT_EQ(img.width, kW);
        // The screenshot keeps the window's size even at scale 0.5, so the same pixel positions
        // serve both passes.
        ASSERT_EQ(img.height, kH);
        EXPECT_TRUE(Near(img.At(kW / 2, kH / 2), kRed)) << "centre";
        // +X is on the right of a camera looking along +Z.
        EXPECT_TRUE(Near(img.At(264, kH / 2), kGreen)) << "right";
        // Column 56 mirrors 264 about the centre (320 - 264). The green front face spans x 1.5 to
        // 2.5 at depth 3.5, roughly columns 249 to 308, so a flipped X axis would put green here.
        EXPECT_FALSE(Near(img.At(56, kH / 2), kGreen)) << "left";
        // Sky gradient: the top row and the bottom row differ.
        EXPECT_NE(img.At(5, 2), img.At(5, kH - 3));
    }
    // Counts the last frame, drawn at scale 0.5, so the blit is included. Both cubes fit in one
    // batch because colour is stored per instance.
    EXPECT_LE(renderer_->lastFrameStats().drawCalls, 4); // sky, one cube batch, blit
}

TEST_F(RendererWindowTest, FacesAreLitFromTheLightsDirection) {
    BuildTinyScene();
    GameObject* red = SceneManager::persistentScene().Find("Red");
    // With no emission the cube depends on light alone, and white lets the red channel stand for
    // brightness.
    red->GetComponent<MeshRenderer>()->material.emission = 0.f;
    red->GetComponent<MeshRenderer>()->material.color = {1, 1, 1, 1};
    // The sun shines along +Z from behind the camera: the face the camera sees is lit.
    const glm::ivec3 lit = Frame("lit").At(kW / 2, kH / 2);
    // Turned to shine towards the camera, that face gets ambient light only.
    SceneManager::persistentScene().Find("Sun")->transform()->setEulerAngles({0, 180, 0});
    const glm::ivec3 unlit = Frame("lit2").At(kW / 2, kH / 2);
    // The margin of 60 keeps small rounding differences from passing as lighting.
    EXPECT_GT(lit.x, unlit.x + 60);
    EXPECT_GT(unlit.x, 20) << "ambient keeps unlit faces visible";
}

TEST_F(RendererWindowTest, OutlineSurroundsTheObjectAndStopsWhenDisabled) {
    BuildTinyScene();
    GameObject* red = SceneManager::persistentScene().Find("Red");
    auto* outline = red->AddComponent<Outline>();
    outline->outlineColor = {0, 0, 1, 1};
    outline->outlineWidth = 6.f;
    // Front face half-width on screen: 0.5 / (3.5 tan 30°) * 120 px ≈ 30 px.
    Image on = Frame("outline");
    EXPECT_TRUE(Near(on.At(kW / 2, kH / 2), kRed));
    // 33 px from the centre falls in the band between the face's edge at about 30 and the
    // outline's end at about 36. The probe at 45 px below lies past that band.
    EXPECT_TRUE(Near(on.At(kW / 2 - 33, kH / 2), kBlue));
    EXPECT_TRUE(Near(on.At(kW / 2, kH / 2 - 33), kBlue));
    EXPECT_FALSE(Near(on.At(kW / 2 - 45, kH / 2), kBlue));
    outline->setEnabled(false);
    Image off = Frame("outline-off");
    EXPECT_FALSE(Near(off.At(kW / 2 - 33, kH / 2), kBlue));
}

TEST_F(RendererWindowTest, UIDrawListTopLeftOriginMasksClipsAndReuploads) {
    GameObject* cam = SceneManager::persistentScene().CreateGameObject("Cam");
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = Camera::ClearFlags::SolidColor;
    // A plain black background makes any spot without UI read as black.
    c->backgroundColor = {0, 0, 0, 1};

    auto mask = std::make_shared<TextureData>();
    mask->width = 2;
    mask->height = 1;
    mask->channels = 1;
    // Without filtering the two texels meet in a hard edge at x = 120 in the quad from 100 to 140,
    // so the probes at 110 and 130 each read a single texel.
    mask->linearFilter = false;
    mask->pixels = {255, 0};

    UIDrawList list;
    auto quad = [&](Vector2 a, Vector2 b, Vector4 col, TexturePtr tex, bool clip = false, Vector4 rect = {}) {
        // Taken before the vertices are pushed, so the indices point at this quad's own four; the
        // index offset further down is read early for the same reason.
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({{a.x, a.y}, {0, 0}, col});
        list.vertices.push_back({{b.x, a.y}, {1, 0}, col});
        list.vertices.push_back({{b.x, b.y}, {1, 1}, col});
        list.vertices.push_back({{a.x, b.y}, {0, 1}, col});
        const uint32_t first = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({std::move(tex), first, 6, clip, rect});
    };
    quad({10, 10}, {60, 40}, {0, 0, 1, 1}, nullptr);
    quad({100, 100}, {140, 120}, {1, 1, 0, 1}, mask);
    quad({200, 10}, {300, 60}, {0, 1, 0, 1}, nullptr, true, {200, 10, 50, 50}); // right half clipped
    // Captured by reference, so edits to the list show up in the next frame without setting the
    // provider again.
    Renderer::SetUIDrawListProvider([&] { return &list; });

    Image a = Frame("ui");
    EXPECT_TRUE(Near(a.At(30, 20), kBlue)) << "top-left origin";
    // Row 220 is where the blue quad would appear if y were counted from the bottom.
    EXPECT_TRUE(Near(a.At(30, kH - 20), {0, 0, 0}));
    EXPECT_TRUE(Near(a.At(110, 110), kYellow)) << "mask coverage 1";
    EXPECT_TRUE(Near(a.At(130, 110), {0, 0, 0})) << "mask coverage 0";
    EXPECT_TRUE(Near(a.At(220, 30), kGreen));
    // The rectangle is x, y, width and height, so it ends at 250 and cuts off column 280.
    EXPECT_TRUE(Near(a.At(280, 30), {0, 0, 0})) << "clipped";

    mask->pixels = {0, 255};
    // The pixels change inside the same texture object, and the version number is what signals new
    // content.
    ++mask->version;
    Image b = Frame("ui2");
    EXPECT_TRUE(Near(b.At(110, 110), {0, 0, 0}));
    EXPECT_TRUE(Near(b.At(130, 110), kYellow)) << "re-uploaded after a version change";

    list.indices.push_back(99); // index past the vertices: the list is refused, the scene still draws
    list.commands.push_back({nullptr, static_cast<uint32_t>(list.indices.size() - 1), 1, false, {}});
    Image c2 = Frame("ui3");
    // This spot was blue before. One bad index drops the whole list, including commands that were
    // valid by themselves.
    EXPECT_TRUE(Near(c2.At(30, 20), {0, 0, 0}));
}

TEST(WindowLoop, RunsFramesAndWritesTheLastOneAsPng) {
    rendertest::DisplayGuard display;
    if (!display.Enter()) GTEST_SKIP() << "no display";
    // The probe window is a temporary and is gone before RunWindowed opens its own.
    if (!Window::Create({"probe", 64, 64, false, false})) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
    Time::Reset();
    BuildTinyScene();
    int frames = 0;
    const int sys =
        PlayerLoop::AddSystem(PlayerLoop::Phase::Update, PlayerLoop::Priority::Default, [&] { ++frames; });
    RunOptions o;
    o.headless = false;
    o.width = kW;
    o.height = kH;
    o.maxFrames = 3;
    o.vsync = false;
    o.screenshotPath = rendertest::TempPng("loop");
    EXPECT_EQ(RunWindowed(o), 0);
    // The callback holds a reference to the local frame counter, so it must be removed before this
    // function returns.
    PlayerLoop::RemoveSystem(sys);
    SceneManager::Shutdown();
    Time::Reset();
    EXPECT_EQ(frames, 3);
    auto img = rendertest::ReadPng(o.screenshotPath);
    ASSERT_TRUE(img.has_value());
    // Uses the image's own size instead of kW and kH, in case the drawable differs from the
    // requested window size.
    EXPECT_TRUE(Near(img->At(img->width / 2, img->height / 2), kRed));
    rendertest::RemoveTempDir();
}

} // namespace
