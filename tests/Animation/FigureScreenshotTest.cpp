/*
 * Draws three figures in a 960 by 540 window and checks the saved picture by counting
 * shirt-coloured pixels. Place builds a figure and hands back its Animator, through which the test
 * starts the walk and the cash gesture. Frames must run before the render, since the poses come
 * from animation; the PNG is then written and read back for counting.
 */
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/HumanoidFigure.h"
#include <cstdlib>

// Figures in the shop, drawn in a real window: one walking, one standing, one handing over cash.
class FigureScreenshotTest : public WindowedPlayerWorld<960, 540> {
protected:
    engine::Animator* Place(const engine::HumanoidLook& look, engine::Vector3 at, float yaw) {
        // Loaded on the first call and shared by the figures placed after it.
        static const auto controller = engine::AnimatorController::Load("Humanoid");
        engine::GameObject* g =
            engine::HumanoidFigure::Build(*engine::SceneManager::activeScene(), look, nullptr, controller);
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles({0.f, yaw, 0.f});
        return g->GetComponent<engine::Animator>();
    }
};

TEST_F(FigureScreenshotTest, WalkingFigureInTheShop) {
    const engine::HumanoidLook walker{.shirt = {0.85f, 0.2f, 0.2f, 1.f}};
    engine::HumanoidLook stander{.skin = {0.55f, 0.38f, 0.27f, 1.f},
                                 .shirt = {0.2f, 0.6f, 0.3f, 1.f},
                                 .hair = {0.08f, 0.06f, 0.05f, 1.f},
                                 .longHair = true};
    stander.height = 0.95f;
    Place(walker, {2.2f, 0.f, 2.4f}, 90.f)->SetFloat("velocity", 1.f);
    Place(stander, {3.4f, 0.f, 2.0f}, 20.f);
    engine::Animator* payer = Place({}, {4.4f, 0.f, 2.6f}, 240.f);
    AimAt({3.2f, 0.f, 5.6f}, {3.2f, 1.0f, 2.2f});
    Frame(20); // mid-stride
    payer->SetTrigger("GiveCash");
    Frame(40);

    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    renderer_->Render(w, h);
    const std::string path = rendertest::TempPng("figures");
    ASSERT_TRUE(renderer_->WriteScreenshot(path));
    // Copied before the colour checks, so the picture is kept even when they fail.
    if (const char* keep = std::getenv("PIZZERIA_KEEP_FIGURE_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    auto img = rendertest::ReadPng(path);
    ASSERT_TRUE(img);
    // The red shirt of the walker and the green one of the figure standing are both in view.
    int red = 0, green = 0;
    for (int y = 0; y < img->height; y += 2)
        for (int x = 0; x < img->width; x += 2) {
            const glm::ivec3 c = img->At(x, y);
            // An unshaded walker shirt is about (217, 51, 51), and 217 exceeds twice 51. Every
            // second row and column is sampled, so 200 hits stand for roughly 800 pixels.
            red += c.r > 120 && c.r > c.g * 2 && c.r > c.b * 2;
            green += c.g > 90 && c.g > c.r * 1.5 && c.g > c.b * 1.3;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
}
