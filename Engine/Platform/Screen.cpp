#include "Engine/Platform/Screen.h"
#include <algorithm>

namespace engine {

Event<Resolution>& Screen::resolutionChanged() {
    static Event<Resolution> e;
    return e;
}

void Screen::SetNative(Resolution r) {
    native_ = r;
    current_ = r;
}

void Screen::SetResolution(int w, int h, bool fs) {
    w = std::clamp(w, 1, 16384);
    h = std::clamp(h, 1, 16384);
    current_ = {w, h};
    fullScreen_ = fs;
    resolutionChanged().Invoke(current_);
}

} // namespace engine
