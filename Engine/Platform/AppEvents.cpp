/*
 * Turns SDL events into focus, pause and quit notifications. Dispatch compares each report with
 * the stored state, updates it and then raises the matching event, so handlers already see the new
 * value. Entering the background and quitting both end with a flush.
 */
#include "Engine/Platform/AppEvents.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Platform/Application.h"
#include <SDL.h>

namespace engine {

namespace {
// Lives in the current EngineContext, so listeners and flags belong to that context.
struct State : EngineContext::Subsystem {
    Event<bool> focusChanged, pauseChanged;
    Event<> quitting, flushRequested;
    bool focus = true;
    bool paused = false;
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::AppEvents);
}
} // namespace

Event<bool>& AppEvents::focusChanged() {
    return S().focusChanged;
}

Event<bool>& AppEvents::pauseChanged() {
    return S().pauseChanged;
}

Event<>& AppEvents::quitting() {
    return S().quitting;
}

bool AppEvents::hasFocus() {
    return S().focus;
}

bool AppEvents::paused() {
    return S().paused;
}

Event<>& AppEvents::flushRequested() {
    return S().flushRequested;
}

void AppEvents::RequestQuit(int exitCode) {
    // Handlers run before the flush so that their last changes are still written.
    quitting().Invoke();
    flushRequested().Invoke();
    Application::Quit(exitCode);
}

bool AppEvents::Dispatch(const SDL_Event& e) {
    auto setFocus = [](bool f) {
        // Repeated reports of the same state raise nothing.
        if (S().focus == f) return;
        S().focus = f;
        focusChanged().Invoke(f);
    };
    auto setPaused = [](bool p) {
        if (S().paused == p) return;
        S().paused = p;
        pauseChanged().Invoke(p);
        // Flushes on pause only, since a suspended app may be ended without further notice.
        if (p) flushRequested().Invoke();
    };
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quitting().Invoke();
        flushRequested().Invoke();
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        setPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setPaused(false);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            setFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            setFocus(false);
        break;
    default:
        break;
    }
    return false;
}

void AppEvents::Reset() {
    focusChanged().Clear();
    pauseChanged().Clear();
    quitting().Clear();
    flushRequested().Clear();
    // Flags return to their defaults silently, with the listeners already removed.
    S().focus = true;
    S().paused = false;
}

namespace detail {
SubsystemPtr MakeAppEventsState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
