#pragma once
#include "Engine/Core/Event.h"

union SDL_Event;

namespace engine {

// Application focus, pause (going to the background) and quit, as the platform reports them.
class AppEvents {
public:
    static Event<bool>& focusChanged(); // true = focus gained
    static Event<bool>& pauseChanged(); // true = entering the background
    static Event<>& quitting();
    // Raised right after the handlers of entering the background and of quitting: what they changed,
    // and everything still pending, is to be written now.
    static Event<>& flushRequested();
    static bool hasFocus() { return focus_; }
    static bool paused() { return paused_; }

    // Publishes what an SDL event means for the application; true when it asks the run to end.
    static bool Dispatch(const SDL_Event& e);
    static void Reset();

private:
    static inline bool focus_ = true;
    static inline bool paused_ = false;
};

} // namespace engine
