#include "Engine/Core/Time.h"
#include <algorithm>
#include <chrono>

namespace engine {

namespace {
std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}
double SteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

double Time::realtimeSinceStartup() { return Clock() ? Clock()() : SteadySeconds(); }

void Time::SetClock(std::function<double()> clock) { Clock() = std::move(clock); }

void Time::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0, s_.maximumDeltaTime);
    ++s_.frameCount;
    s_.unscaledDeltaTime = unscaledDelta;
    s_.unscaledTime += unscaledDelta;
    s_.deltaTime = unscaledDelta * s_.timeScale;
    s_.time += s_.deltaTime;
    s_.fixedStepsThisFrame = 0;
}

bool Time::NextFixedStep() {
    // Fixed steps catch scaled time up with the frame, a bounded number per frame.
    if (s_.fixedTime + s_.fixedDeltaTime > s_.time + 1e-9 || s_.fixedStepsThisFrame >= 8) {
        if (s_.fixedStepsThisFrame >= 8) s_.fixedTime = std::max(s_.fixedTime, s_.time - s_.fixedDeltaTime);
        s_.inFixedStep = false;
        return false;
    }
    s_.fixedTime += s_.fixedDeltaTime;
    ++s_.fixedStepsThisFrame;
    s_.inFixedStep = true;
    return true;
}

void Time::Reset() { s_ = TimeState{}; }

TimeState Time::s_{};

} // namespace engine
