#include "Engine/Platform/AppEvents.h"
#include <SDL.h>

namespace engine {

Event<bool>& AppEvents::focusChanged() {
    static Event<bool> e;
    return e;
}

Event<bool>& AppEvents::pauseChanged() {
    static Event<bool> e;
    return e;
}

Event<>& AppEvents::quitting() {
    static Event<> e;
    return e;
}

Event<>& AppEvents::flushRequested() {
    static Event<> e;
    return e;
}

bool AppEvents::Dispatch(const SDL_Event& e) {
    auto setFocus = [](bool f) {
        if (focus_ == f) return;
        focus_ = f;
        focusChanged().Invoke(f);
    };
    auto setPaused = [](bool p) {
        if (paused_ == p) return;
        paused_ = p;
        pauseChanged().Invoke(p);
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
    focus_ = true;
    paused_ = false;
}

} // namespace engine
