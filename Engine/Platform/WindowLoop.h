#pragma once
#include <string>

union SDL_Event;

namespace engine {

class Window;

struct RunOptions {
    bool headless = true;
    int width = 1280;
    int height = 720;
    long long maxFrames = -1;   // stop after this many frames
    double maxSeconds = -1;     // or after this much game time
    std::string screenshotPath; // last frame as PNG
    bool frameStats = false;
    bool vsync = true; // windowed: wait for the display; pacing to the target frame rate still applies
};

// Runs the player loop until a limit or Application::Quit(); returns the exit code.
int RunHeadless(const RunOptions& options);
// Windowed: SDL2 window with an OpenGL ES 3.0 context.
int RunWindowed(const RunOptions& options);

// What the windowed loop does with one event besides Input and AppEvents: F11 toggles desktop
// fullscreen; a size change updates the sizes Input and Screen report.
void HandleWindowEvent(Window& window, const SDL_Event& e);
// Reads the window's sizes into Input and Screen.
void UpdateScreenSize(const Window& window);
// Once a frame after the events: relative mouse mode exactly while a mouse look is held and the
// window has the focus.
void UpdatePointerMode(Window& window);

} // namespace engine
