#pragma once
#include "Engine/Core/Event.h"
#include <string>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
};

// Display and window size. The window loop keeps the current size and the fullscreen state; a
// requested resolution on the desktop is the render scale's business (the window keeps its size).
class Screen {
public:
    static int width() { return currentResolution().width; }
    static int height() { return currentResolution().height; }
    static Resolution currentResolution();
    // The display's own size, independent of any resolution set since start.
    static Resolution nativeResolution();
    static bool fullScreen();
    static void SetResolution(int width, int height, bool fullScreen);
    static Event<Resolution>& resolutionChanged();

    // The system toast: a short notice the platform shows over everything. Raised on the main thread;
    // whoever draws notices on screen listens (the log has it either way).
    static void ShowSystemToast(const std::string& message, bool isLong);
    static Event<const std::string&, bool>& systemToastShown();

    // Set by the platform loop.
    static void SetNative(Resolution r);
    static void SetCurrent(Resolution r);
    static void SetFullScreenState(bool fullScreen);
};

} // namespace engine
