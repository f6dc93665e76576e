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
    static int width() { return current_.width; }
    static int height() { return current_.height; }
    static Resolution currentResolution() { return current_; }
    // The display's own size, independent of any resolution set since start.
    static Resolution nativeResolution() { return native_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetResolution(int width, int height, bool fullScreen);
    static Event<Resolution>& resolutionChanged();

    // Set by the platform loop.
    static void SetNative(Resolution r);
    static void SetCurrent(Resolution r) { current_ = r; }

private:
    static inline Resolution current_{1280, 720};
    static inline Resolution native_{1280, 720};
    static inline bool fullScreen_ = false;
};

} // namespace engine
