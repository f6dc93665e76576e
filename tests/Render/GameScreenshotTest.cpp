// The real game in a window: the first gameplay frames from the player's eyes, with the HUD.
#include "RenderWindowFixture.h"
#include <set>
#include <sys/wait.h>

TEST(GameScreenshot, ShowsTheShopFromThePlayersEyesWithTheHud) {
    // Skip only when this machine cannot make a GL ES window; once it can, a failing game fails.
    {
        rendertest::DisplayGuard display;
        if (!display.Enter()) GTEST_SKIP() << "no display";
        if (!engine::Window::Create({"probe", 64, 64, false, false}))
            GTEST_SKIP() << "no OpenGL ES 3.0 window here";
    }
    char tmpl[] = "/tmp/pizzeria-shot-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string png = dir + "/shot.png";
    const std::string cmd =
        "SDL_VIDEODRIVER=x11 " + std::string(PIZZERIA_BINARY) +
        " --accept-policy --skip-intro --width 1280 --height 720 --frames 60 --data-dir " + dir +
        "/data --screenshot " + png + " > " + dir + "/out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the game failed; see " << dir << "/out.txt";
    auto img = rendertest::ReadPng(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1280);
    EXPECT_EQ(img->height, 720);
    // A real scene: many different colours, not a cleared screen.
    std::set<int> colours;
    for (int y = 0; y < img->height; y += 8)
        for (int x = 0; x < img->width; x += 8) {
            const auto c = img->At(x, y);
            colours.insert((c.x / 16) << 8 | (c.y / 16) << 4 | (c.z / 16));
        }
    EXPECT_GT(colours.size(), 60u);
    // The HUD's cash panel (dark) sits in the top-left corner, the shop floor (warm) below the centre.
    const auto panel = img->At(60, 45);
    EXPECT_LT(panel.x + panel.y + panel.z, 300);
    const auto floor = img->At(640, 620);
    EXPECT_GT(floor.x, floor.z);
    std::filesystem::remove_all(dir);
}
