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

double Time::realtimeSinceStartup() { return Clock() ? Clock()() : SteadySeconds(); }

void Time::SetClock(std::function<double()> clock) { Clock() = std::move(clock); }

void Time::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0, S().maximumDeltaTime);
    ++S().frameCount;
    S().unscaledDeltaTime = unscaledDelta;
    S().unscaledTime += unscaledDelta;
    S().deltaTime = unscaledDelta * S().timeScale;
    S().time += S().deltaTime;
    S().fixedStepsThisFrame = 0;
}

bool Time::NextFixedStep() {
    // Fixed steps catch scaled time up with the frame, a bounded number per frame.
    if (S().fixedTime + S().fixedDeltaTime > S().time + 1e-9 || S().fixedStepsThisFrame >= 8) {
        if (S().fixedStepsThisFrame >= 8)
            S().fixedTime = std::max(S().fixedTime, S().time - S().fixedDeltaTime);
        S().inFixedStep = false;
        return false;
    }
    S().fixedTime += S().fixedDeltaTime;
    ++S().fixedStepsThisFrame;
    S().inFixedStep = true;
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
