/*
 * Writes a two-pixel PNG into a temporary content folder and loads it through the sprite loader
 * with stb's flip flag on, to check that the rows still come back top first.
 */
#include "Engine/Platform/Application.h"
#include "Engine/UI/SpriteLoader.h"
#include "tests/Support/EngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

// The 3D texture loader turns stb's process-wide flip flag on; sprites loaded after it must not flip.
TEST(SpriteOrientation, SpritesKeepTheirTopRowFirstAfterAFlippedLoad) {
    const std::string dir = testsupport::MakeTempDir("sprites");
    std::filesystem::create_directories(dir + "/UI");
    const uint8_t px[1 * 2 * 4] = {255, 0, 0, 255, 0, 0, 255, 255}; // red above blue
    ASSERT_TRUE(stbi_write_png((dir + "/UI/Stripe.png").c_str(), 1, 2, 4, px, 4));
    const std::string oldContent = engine::Application::contentPath();
    engine::Application::SetContentPath(dir);
    engine::SpriteLoader::ClearCache();

    stbi_set_flip_vertically_on_load(1);
    const auto tex = engine::SpriteLoader::Load("UI/Stripe");
    // Reset before the assertions, since a failed ASSERT returns at once and the flag would stay
    // on for later loads.
    stbi_set_flip_vertically_on_load(0);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->pixels.size(), 8u);
    EXPECT_EQ(tex->pixels[0], 255) << "top row is red";
    // Four bytes per pixel: index 4 + 2 is the blue channel of the second row.
    EXPECT_EQ(tex->pixels[6], 255) << "bottom row is blue";

    engine::Application::SetContentPath(oldContent);
    engine::SpriteLoader::ClearCache();
    std::filesystem::remove_all(dir);
}
