/*
 * Runs the player loop without a window at a fixed step of 1/60 s until a frame limit, a time
 * limit or a quit request ends it. A negative limit means no limit.
 */
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/WindowLoop.h"

namespace engine {

int RunHeadless(const RunOptions& o) {
    Application::SetHeadless(true);
    constexpr double step = 1.0 / 60.0;
    Input::SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    Screen::SetNative({o.width, o.height});
    for (long long frame = 0;; ++frame) {
        if (o.maxFrames >= 0 && frame >= o.maxFrames) break;
        // Steps of 1/60 don't add up exactly in binary; the tolerance keeps a sum just short of
        // maxSeconds from costing an extra frame.
        if (o.maxSeconds >= 0 && Time::timeAsDouble() >= o.maxSeconds - 1e-9) break;
        if (Application::quitRequested()) break;
        Input::BeginFrame();
        PlayerLoop::RunFrame(step);
    }
    return Application::exitCode();
}

} // namespace engine
