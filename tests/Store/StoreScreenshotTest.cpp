// The store screen and the HUD countdown in a real window: screenshots to look at, checked for content.
#include "../Render/RenderWindowFixture.h"
#include "../World/WorldFixture.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/WindowLoop.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UISystem.h"
#include "Game/Store/FurnitureUIReferences.h"

namespace {

class StoreScreenshot : public WorldTest {
protected:
    // Runs the gameplay scene in a window, doing `step(frame)` every frame, and keeps the last frame.
    bool Shoot(const std::string& name, int frames, const std::function<void(int)>& step) {
        engine::UISystem::Install();
        engine::PhysicsWorld::Install();
        engine::Renderer::SetUIDrawListProvider([] { return engine::UISystem::drawList(); });
        engine::SceneManager::LoadSceneNow("Gameplay");
        int frame = 0;
        const int sys = engine::PlayerLoop::AddSystem(
            engine::PlayerLoop::Phase::Update, engine::PlayerLoop::Priority::Default, [&] { step(frame++); });
        engine::RunOptions o;
        o.headless = false;
        o.width = 1280;
        o.height = 720;
        o.maxFrames = frames;
        o.vsync = false;
        o.screenshotPath = rendertest::TempPng(name);
        const int code = engine::RunWindowed(o);
        engine::PlayerLoop::RemoveSystem(sys);
        engine::UISystem::Uninstall();
        engine::Application::SetHeadless(true);
        return code == 0;
    }
};

} // namespace

TEST_F(StoreScreenshot, StoreCartAndCountdown) {
    rendertest::DisplayGuard display;
    if (!display.Enter()) GTEST_SKIP() << "no display";
    if (!engine::Window::Create({"probe", 64, 64, false, false}))
        GTEST_SKIP() << "no OpenGL ES 3.0 window here";
    WriteText("EconomyData", R"({"isTutorial":false,"cash":500,"energy":100})");
    AcceptPolicy();
    // The furniture list with the fridge in the cart.
    ASSERT_TRUE(Shoot("store", 14, [](int f) {
        if (f == 3) engine::UISystem::Press("StoreCanvas/HUD/StoreButton");
        if (f == 6) engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/FurnitureTab");
        if (f == 9)
            for (auto* row : engine::SceneManager::activeScene()->FindObjectsOfType<FurnitureUIReferences>())
                if (row->furnitureType == FurnitureType::Fridge)
                    engine::UISystem::Press(row->addToCart_Button.get());
    }));
    auto store = rendertest::ReadPng(rendertest::TempPng("store"));
    ASSERT_TRUE(store);
    // The store window covers the middle of the screen instead of the shop floor.
    const auto mid = store->At(640, 360);
    EXPECT_FALSE(rendertest::Near(mid, {205, 90, 60}, 30));

    // Buy the fridge, close the store: the HUD counts the delivery down.
    engine::SceneManager::Shutdown();
    ASSERT_TRUE(Shoot("countdown", 40, [](int f) {
        if (f == 3) engine::UISystem::Press("StoreCanvas/HUD/StoreButton");
        if (f == 5) engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/FurnitureTab");
        if (f == 8)
            for (auto* row : engine::SceneManager::activeScene()->FindObjectsOfType<FurnitureUIReferences>())
                if (row->furnitureType == FurnitureType::Fridge)
                    engine::UISystem::Press(row->addToCart_Button.get());
        if (f == 12) engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/Cart/BuyButton");
        if (f == 16) engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/CloseButton");
    }));
    // PIZZERIA_SHOT_DIR keeps the pictures for a person to look at.
    if (const char* keep = std::getenv("PIZZERIA_SHOT_DIR"))
        for (const char* n : {"store", "countdown"})
            std::filesystem::copy_file(rendertest::TempPng(n), std::string(keep) + "/" + n + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    rendertest::RemoveTempDir();
}
