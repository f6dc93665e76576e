#include "Engine/Platform/Application.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/SpriteLoader.h"
#include "RenderWindowFixture.h"
#include "tests/Support/EngineFixture.h"
#include <stb_image_write.h>

// Texture files are decoded bottom row first for GL through stb_image's process-wide flip setting. A
// render test that loaded textures used to leave it set, and a later test's image reader got its rows
// upside down (DrawList.SpritesLoadFromContentAndMissingOnesDrawPlain after StoreScreenshot.*).
TEST(TextureFiles, LeaveOtherImageReadersTopRowFirst) {
    rendertest::DisplayGuard display;
    if (!display.Enter()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Create({"texture flip", 64, 64, false, false});
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 window here";

    const std::string dir = testsupport::MakeTempDir("flip");
    const uint8_t px[1 * 2 * 4] = {255, 0, 0, 255, 0, 0, 255, 255}; // red over blue
    const std::string file = dir + "/Tex.png";
    ASSERT_TRUE(stbi_write_png(file.c_str(), 1, 2, 4, px, 4));
    const std::string oldContent = engine::Application::contentPath();
    engine::Application::SetContentPath(dir);
    {
        engine::TextureCache cache;
        ASSERT_NE(cache.File("Tex.png"), cache.white());
    }
    window.reset();

    // A reader that takes the library's default: the top row comes first.
    int w = 0, h = 0, n = 0;
    unsigned char* read = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read[0], 255);
    EXPECT_EQ(read[6], 255);
    stbi_image_free(read);

    engine::SpriteLoader::ClearCache();
    auto sprite = engine::SpriteLoader::Load("Tex.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixels.at(0), 255);
    engine::SpriteLoader::ClearCache();
    engine::Application::SetContentPath(oldContent);
    std::filesystem::remove_all(dir);
}
