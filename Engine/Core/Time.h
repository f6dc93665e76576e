#pragma once
#include <functional>

namespace engine {

struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0;
    double fixedDeltaTime = 0.02, fixedTime = 0, timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    long long frameCount = 0;
    bool inFixedStep = false;
    int fixedStepsThisFrame = 0;
};

// Frame timing. The player loop advances it; headless runs step a fixed 1/60 s.
class Time {
public:
    static float deltaTime() { return static_cast<float>(deltaTimeAsDouble()); }
    static double deltaTimeAsDouble() {
        const TimeState& s = S();
        return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
    }
    static float unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
    static double unscaledDeltaTimeAsDouble() { return S().unscaledDeltaTime; }
    static float time() { return static_cast<float>(S().time); }
    static double timeAsDouble() { return S().time; }
    static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
    static double unscaledTimeAsDouble() { return S().unscaledTime; }
    static float fixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
    static void setFixedDeltaTime(float v) {
        if (v > 0.f) S().fixedDeltaTime = v;
    }
    static float fixedTime() { return static_cast<float>(S().fixedTime); }
    static float timeScale() { return static_cast<float>(S().timeScale); }
    static void setTimeScale(float v) { S().timeScale = v >= 0.f ? v : 0.f; }
    static long long frameCount() { return S().frameCount; }
    static bool inFixedTimeStep() { return S().inFixedStep; }
    // Seconds since the process started, from the wall clock (or the injected clock in tests).
    static double realtimeSinceStartup();
    // Injects the wall clock (seconds); null restores the steady clock.
    static void SetClock(std::function<double()> clock);

    // Used by the player loop.
    static void BeginFrame(double unscaledDelta);
    static bool NextFixedStep();
    static void EndFixedSteps() { S().inFixedStep = false; }
    static void Reset();

private:
    // The current engine context's clock.
    static TimeState& S();
};

} // namespace engine
