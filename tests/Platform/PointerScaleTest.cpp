/*
 * Checks the conversion from window points, counted from the top left, to drawable pixels, counted
 * from the bottom left. The pure functions are tested on a table first, then real SDL mouse events
 * are sent through Input, whose sizes are shared state and must be set beforehand.
 */
#include "Engine/Platform/Input.h"
#include <SDL.h>
#include <gtest/gtest.h>

using engine::Input;
using engine::Vector2;

TEST(PointerScale, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        Vector2 window, drawable, point, screen;
    } cases[] = {
        {{640, 360}, {1280, 720}, {0, 0}, {0, 720}},        // top-left corner
        {{640, 360}, {1280, 720}, {320, 180}, {640, 360}},  // centre on a 2x screen
        {{640, 360}, {1280, 720}, {640, 360}, {1280, 0}},   // bottom-right corner
        {{1280, 720}, {1280, 720}, {100, 20}, {100, 700}},  // no scaling on a 1x screen
        {{800, 600}, {1200, 1200}, {400, 150}, {600, 900}}, // each axis on its own
        {{0, 0}, {1280, 720}, {100, 20}, {100, 700}},       // unknown window size: pixels as given
    };
    for (const auto& c : cases) {
        // Scale first, then flip y. For the uneven case the scales are 1200/800 = 1.5 and 1200/600
        // = 2, so (400, 150) becomes (600, 1200 - 300 = 900).
        const Vector2 s = Input::WindowToScreen(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.window.x << "x" << c.window.y << " at " << c.point.x;
        EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.window.x << "x" << c.window.y << " at " << c.point.y;
    }
    EXPECT_EQ(Input::DrawableScale({640, 360}, {1280, 720}), Vector2(2, 2));
    // An axis with no window size falls back to 1 without affecting the other.
    EXPECT_EQ(Input::DrawableScale({640, 0}, {1280, 720}), Vector2(2, 1));
}

TEST(PointerScale, MouseEventsOnAHighDensityWindowLandWhereTheyArePixels) {
    Input::Reset();
    Input::SetScreenSize({1280, 720});
    Input::SetWindowSize({640, 360});
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 160;
    down.button.y = 90;
    Input::HandleEvent(down);
    const engine::Touch* t = Input::FindTouch(Input::mouseFingerId);
    ASSERT_NE(t, nullptr);
    // 160 x 2 = 320 and 720 - 90 x 2 = 540.
    EXPECT_EQ(t->position, Vector2(320, 540));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 170;
    motion.motion.y = 80;
    motion.motion.xrel = 10;
    motion.motion.yrel = -10;
    Input::HandleEvent(motion);
    EXPECT_EQ(Input::mousePosition(), Vector2(340, 560));
    // SDL counts y downwards, so a yrel of -10 is an upward move and becomes +20.
    EXPECT_EQ(Input::mouseDelta(), Vector2(20, 20)) << "drags move as far in pixels as the pointer did";

    Input::SetWindowSize({0, 0});
    Input::Reset();
}
