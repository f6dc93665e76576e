#pragma once
#include "Engine/Core/Event.h"

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
};

// Display and window size. The window loop keeps it current and applies requested resolutions.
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

    // Set by the platform loop.
    static void SetNative(Resolution r);
    static void SetCurrent(Resolution r);
};

} // namespace engine
