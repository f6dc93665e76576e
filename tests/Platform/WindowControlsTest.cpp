// The desktop window's own controls: F11 fullscreen, resizing, and mouse look in relative mode.
// Needs a display (ctest runs under Xvfb); skips without one.
#include "../Render/RenderWindowFixture.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Platform/WindowLoop.h"
#include <SDL.h>
#include <functional>

namespace {

class WindowControls : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::AppEvents::Reset();
        if (!display_.Enter()) GTEST_SKIP() << "no display";
        window_ = engine::Window::Create({"controls", 640, 360, true, false});
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
        Pump([] { return false; }, 10);
        engine::UpdateScreenSize(*window_);
    }
    void TearDown() override {
        window_.reset();
        engine::Input::SetWindowSize({0.f, 0.f});
        engine::Input::SetScreenSize({1280.f, 720.f});
        engine::Input::Reset();
    }
    // Feeds the window's events through the loop's handling until `done` or `rounds` polls of 20 ms.
    bool Pump(const std::function<bool()>& done, int rounds = 50) {
        for (int i = 0; i < rounds; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                engine::Input::HandleEvent(e);
                engine::AppEvents::Dispatch(e);
                engine::HandleWindowEvent(*window_, e);
            }
            if (done()) return true;
            SDL_Delay(20);
        }
        return done();
    }
    static SDL_Event Key(SDL_Scancode sc) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        return e;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    engine::Vector2 ScreenSize() const { return engine::Input::screenSize(); }

    rendertest::DisplayGuard display_;
    std::unique_ptr<engine::Window> window_;
};

} // namespace

TEST_F(WindowControls, F11TogglesDesktopFullscreenAndBack) {
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    ASSERT_EQ(ScreenSize(), engine::Vector2(640, 360));

    engine::HandleWindowEvent(*window_, Key(SDL_SCANCODE_F11));
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_TRUE(Pump([&] { return ScreenSize() == engine::Vector2(desktop.w, desktop.h); }))
        << ScreenSize().x << "x" << ScreenSize().y;
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), desktop.w);

    // A held key repeats: only a fresh press toggles.
    SDL_Event repeat = Key(SDL_SCANCODE_F11);
    repeat.key.repeat = 1;
    engine::HandleWindowEvent(*window_, repeat);
    EXPECT_TRUE(window_->fullscreen());

    engine::HandleWindowEvent(*window_, Key(SDL_SCANCODE_F11));
    EXPECT_FALSE(window_->fullscreen());
    EXPECT_TRUE(Pump([&] { return ScreenSize() == engine::Vector2(640, 360); }))
        << ScreenSize().x << "x" << ScreenSize().y;
    EXPECT_FALSE(engine::Screen::fullScreen());
}

TEST_F(WindowControls, AResizedWindowIsTheSizeInputAndScreenReport) {
    SDL_SetWindowSize(window_->handle(), 1024, 768);
    EXPECT_TRUE(Pump([&] { return ScreenSize() == engine::Vector2(1024, 768); }))
        << ScreenSize().x << "x" << ScreenSize().y;
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::height(), 768);
}

TEST_F(WindowControls, RightButtonLookIsRelativeAndGivesThePointerBack) {
    // The display is shared with other tests' windows: the pointer has to be over this one.
    SDL_RaiseWindow(window_->handle());
    SDL_WarpMouseInWindow(window_->handle(), 200, 150);
    if (!Pump([&] { return SDL_GetMouseFocus() == window_->handle(); }, 25))
        GTEST_SKIP() << "another window holds the pointer";
    engine::AppEvents::Reset(); // the keyboard focus may be another test's window: not the point here
    auto look = [&](Uint32 type) {
        engine::Input::HandleEvent(Button(type, SDL_BUTTON_RIGHT, 200, 150));
        engine::UpdatePointerMode(*window_);
    };
    engine::Input::BeginFrame();
    look(SDL_MOUSEBUTTONDOWN);
    ASSERT_TRUE(engine::Input::mouseLookHeld());
    EXPECT_TRUE(window_->relativeMouse());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);

    // Motion is unbounded: one drag worth three window widths turns as far as it says.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 639; // pinned at the edge, as a pointer would be
    motion.motion.xrel = 3 * 640;
    engine::Input::HandleEvent(motion);
    engine::Input::SetMouseLookScale(0.1f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.1f * 3 * 640);
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(200, 360 - 150)); // hover stays put

    // Losing the focus mid-look ends it: the release goes to another window.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine::Input::HandleEvent(focus);
    engine::AppEvents::Dispatch(focus);
    engine::UpdatePointerMode(*window_);
    EXPECT_FALSE(engine::Input::mouseLookHeld());
    EXPECT_FALSE(window_->relativeMouse());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    engine::AppEvents::Dispatch(focus);

    // Released, the pointer is back where the look began.
    look(SDL_MOUSEBUTTONDOWN);
    EXPECT_TRUE(window_->relativeMouse());
    SDL_WarpMouseInWindow(window_->handle(), 630, 350); // where a plain pointer would have ended up
    look(SDL_MOUSEBUTTONUP);
    EXPECT_FALSE(engine::Input::mouseLookHeld());
    EXPECT_FALSE(window_->relativeMouse());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    int x = 0, y = 0;
    const bool back = Pump([&] {
        SDL_GetMouseState(&x, &y);
        return x == 200 && y == 150;
    });
    if (SDL_GetMouseFocus() != window_->handle()) GTEST_SKIP() << "another window took the pointer";
    EXPECT_TRUE(back) << "pointer at " << x << ", " << y;
}

TEST(MouseLook, ARightPressOnAWidgetIsNoLook) {
    engine::Input::Reset();
    engine::Input::SetScreenSize({640, 360});
    engine::Input::SetPointOverUIQuery([](const engine::Vector2& p) { return p.x < 100.f; });
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 50;
    engine::Input::HandleEvent(down);
    EXPECT_FALSE(engine::Input::mouseLookHeld());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 40;
    engine::Input::HandleEvent(motion);
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.f);
    engine::Input::SetPointOverUIQuery(nullptr);
    engine::Input::Reset();
}
