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
    static bool hasFocus();
    static bool paused();

    // Ends the run the way closing the window does: quitting, then a flush, then the loop stops.
    static void RequestQuit(int exitCode = 0);
    // Publishes what an SDL event means for the application; true when it asks the run to end.
    static bool Dispatch(const SDL_Event& e);
    static void Reset();
};

} // namespace engine
