#pragma once
#include <string>

namespace engine {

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

} // namespace engine
