/*
 * Runs the game in a window: opens it, hooks a renderer into the player loop's render phase, then
 * per frame polls SDL events, runs the player loop once, swaps and sleeps if a target rate is set.
 * Each event goes to Input, then AppEvents, then HandleWindowEvent. Sizes and mode live in the
 * global Input, Screen and Application, so some of that state is put back before returning.
 */
#include "Engine/Platform/WindowLoop.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FrameStatistics.h"
#include "Engine/Platform/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <utility>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// CPU time of the calling thread (the game's own work, without the GPU's).
double ThreadCpuSeconds() {
    // This clock stands still while the thread sleeps or blocks, so it can be far below the
    // frame's wall time.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
} // namespace

void UpdateScreenSize(const Window& w) {
    int width = 0, height = 0;
    // Pixels and points differ on high-density displays, so Input gets both sizes while Screen
    // gets pixels.
    w.DrawableSize(width, height);
    Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    int pointsWide = 0, pointsHigh = 0;
    w.PointSize(pointsWide, pointsHigh);
    Input::SetWindowSize({static_cast<float>(pointsWide), static_cast<float>(pointsHigh)});
    Screen::SetCurrent({width, height});
    Screen::SetFullScreenState(w.fullscreen());
}

void HandleWindowEvent(Window& window, const SDL_Event& e) {
    // Key repeats are ignored, or holding F11 would keep toggling.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) {
        window.ToggleFullscreen();
        UpdateScreenSize(window);
    } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                             e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        UpdateScreenSize(window);
    }
}

void UpdatePointerMode(Window& window) {
    window.SetRelativeMouse(Input::mouseLookHeld() && AppEvents::hasFocus());
}

int RunWindowed(const RunOptions& o) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.vsync = o.vsync;
    auto window = Window::Create(wo);
    if (!window) {
        Debug::LogError("No window could be opened");
        return 1;
    }
    // Remembered so the caller's setting can be restored at the end; the early return above comes
    // before any global state changes.
    const bool wasHeadless = Application::isHeadless();
    Application::SetHeadless(false);
    UpdateScreenSize(*window);
    {
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        Screen::SetNative({w, h});
    }
    // Declared after the window, so it is destroyed before the window handle.
    Renderer renderer;
    const auto drawable = [&window] {
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        return std::pair{w, h};
    };
    // The callback captures locals by reference, so it must be removed before this function
    // returns. It asks for the size on each call, so a resize shows in the next render.
    const int renderSystem =
        PlayerLoop::AddSystem(PlayerLoop::Phase::Render, PlayerLoop::Priority::Render, [&] {
            const auto [w, h] = drawable();
            renderer.Render(w, h);
        });

    FrameStatistics stats;
    const Clock::time_point runStart = Clock::now();
    Clock::time_point last = runStart;
    bool quit = false;
    for (long long frame = 0; !quit; ++frame) {
        // Zero stops before the first frame; a negative limit means none.
        if (o.maxFrames >= 0 && frame >= o.maxFrames) break;
        // The tolerance absorbs rounding in the summed steps: with a limit of 1.0, a time of
        // 0.9999999999 already stops.
        if (o.maxSeconds >= 0 && Time::timeAsDouble() >= o.maxSeconds - 1e-9) break;
        if (Application::quitRequested()) break;
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        // The first frame has no predecessor and takes a nominal 1/60 s; later steps run from
        // start to start, so they include the swap and the sleep.
        const double dt = frame == 0 ? 1.0 / 60.0 : Seconds(start - last);
        last = start;

        // Input ages last frame's state first, so this frame's events stay visible to the frame.
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Input::HandleEvent(e);
            if (AppEvents::Dispatch(e)) quit = true;
            HandleWindowEvent(*window, e);
        }
        if (quit) break;
        UpdatePointerMode(*window);
        PlayerLoop::RunFrame(dt);
        window->Swap();
        // Taken before the pacing sleep, so idle time does not count as frame time.
        stats.Add(Seconds(Clock::now() - start) * 1000.0, renderer.lastFrameStats().drawCalls,
                  (ThreadCpuSeconds() - cpuStart) * 1000.0);

        const int target = Application::targetFrameRate();
        if (target > 0) {
            // Counted from the frame's start: at a target of 50, a frame that took 12 ms sleeps
            // about 8 ms more. After an overrun the wake time is already past and there is no
            // sleep.
            const auto next = start + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(next);
        }
    }
    const double wall = Seconds(Clock::now() - runStart);

    int code = Application::exitCode();
    if (!o.screenshotPath.empty()) {
        // The last frame is already swapped away: draw the same state once more and read it back.
        const auto [w, h] = drawable();
        renderer.Render(w, h);
        // A failed screenshot turns success into 1 but keeps an exit code that is already nonzero.
        if (!renderer.WriteScreenshot(o.screenshotPath) && code == 0) code = 1;
    }
    PlayerLoop::RemoveSystem(renderSystem);
    window->SetRelativeMouse(false);
    Input::SetWindowSize({0.f, 0.f}); // the window is gone: pointer positions are pixels again
    Application::SetHeadless(wasHeadless);
    if (o.frameStats) std::printf("frame-stats: %s\n", stats.Summary(wall).c_str());
    return code;
}

} // namespace engine
