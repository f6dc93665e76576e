/*
 * Advances the frame clock and the fixed-step clock kept in the current engine context. A frame
 * calls BeginFrame once and then NextFixedStep until it returns false; while it returns true,
 * inFixedStep makes deltaTime() report the fixed step.
 */
#include "Engine/Core/Time.h"
#include "Engine/Core/EngineSubsystems.h"
#include <algorithm>
#include <chrono>

namespace engine {

namespace {
struct State : EngineContext::Subsystem {
    TimeState time;
    std::function<double()> clock; // injected wall clock; empty: the steady clock
};
State& Slot() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Time);
}
std::function<double()>& Clock() {
    return Slot().clock;
}
double SteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

double Time::realtimeSinceStartup() {
    return Clock() ? Clock()() : SteadySeconds();
}

void Time::SetClock(std::function<double()> clock) {
    Clock() = std::move(clock);
}

void Time::BeginFrame(double unscaledDelta) {
    TimeState& s = S();
    // Clamped before scaling: with the default limit a 2 s stall counts as 1/3 s in both scaled
    // and unscaled time.
    unscaledDelta = std::clamp(unscaledDelta, 0.0, s.maximumDeltaTime);
    ++s.frameCount;
    s.unscaledDeltaTime = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    s.deltaTime = unscaledDelta * s.timeScale;
    s.time += s.deltaTime;
    s.fixedStepsThisFrame = 0;
}

bool Time::NextFixedStep() {
    TimeState& s = S();
    // Fixed steps catch scaled time up with the frame, a bounded number per frame.
    if (s.fixedTime + s.fixedDeltaTime > s.time + 1e-9 || s.fixedStepsThisFrame >= 8) {
        // After eight steps the backlog is dropped: at the default 0.02 step, a jump from 0 to 0.3
        // leaves fixedTime at 0.16, which then moves up to 0.28.
        if (s.fixedStepsThisFrame >= 8) s.fixedTime = std::max(s.fixedTime, s.time - s.fixedDeltaTime);
        s.inFixedStep = false;
        return false;
    }
    s.fixedTime += s.fixedDeltaTime;
    ++s.fixedStepsThisFrame;
    s.inFixedStep = true;
    return true;
}

void Time::Reset() {
    S() = TimeState{};
}

TimeState& Time::S() {
    return Slot().time;
}

namespace detail {
SubsystemPtr MakeTimeState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
