/*
 * Holds the current and native sizes, the fullscreen flag and two events in a state object fetched
 * from the current EngineContext on each call. The setters store values silently; SetResolution
 * also tells listeners.
 */
#include "Engine/Platform/Screen.h"
#include "Engine/Core/EngineSubsystems.h"
#include <algorithm>

namespace engine {

namespace {
struct State : EngineContext::Subsystem {
    Resolution current{1280, 720};
    Resolution native{1280, 720};
    bool fullScreen = false;
    Event<Resolution> resolutionChanged;
    Event<const std::string&, bool> systemToast;
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Screen);
}
} // namespace

Event<Resolution>& Screen::resolutionChanged() {
    return S().resolutionChanged;
}

Resolution Screen::currentResolution() {
    return S().current;
}

Resolution Screen::nativeResolution() {
    return S().native;
}

bool Screen::fullScreen() {
    return S().fullScreen;
}

void Screen::SetCurrent(Resolution r) {
    S().current = r;
}

// Overwrites the current size too, so a resolution set earlier is lost.
void Screen::SetNative(Resolution r) {
    S().native = r;
    S().current = r;
}

void Screen::SetFullScreenState(bool fs) {
    S().fullScreen = fs;
}

void Screen::ShowSystemToast(const std::string& message, bool isLong) {
    S().systemToast.Invoke(message, isLong);
}

Event<const std::string&, bool>& Screen::systemToastShown() {
    return S().systemToast;
}

void Screen::SetResolution(int w, int h, bool fs) {
    // Keeps both sides usable as sizes: 0 becomes 1 and 20000 becomes 16384.
    w = std::clamp(w, 1, 16384);
    h = std::clamp(h, 1, 16384);
    S().current = {w, h};
    S().fullScreen = fs;
    // Raised last, so listeners that query Screen already see the new size and flag.
    resolutionChanged().Invoke(S().current);
}

namespace detail {
// State is local to this source file, so other code creates it through here.
SubsystemPtr MakeScreenState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
