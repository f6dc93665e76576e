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
    static float deltaTime() { return static_cast<float>(s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime); }
    static double deltaTimeAsDouble() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDeltaTime); }
    static double unscaledDeltaTimeAsDouble() { return s_.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float fixedDeltaTime() { return static_cast<float>(s_.fixedDeltaTime); }
    static void setFixedDeltaTime(float v) { s_.fixedDeltaTime = v > 0.f ? v : s_.fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static float timeScale() { return static_cast<float>(s_.timeScale); }
    static void setTimeScale(float v) { s_.timeScale = v >= 0.f ? v : 0.f; }
    static long long frameCount() { return s_.frameCount; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }
    // Seconds since the process started, from the wall clock (or the injected clock in tests).
    static double realtimeSinceStartup();
    // Injects the wall clock (seconds); null restores the steady clock.
    static void SetClock(std::function<double()> clock);

    // Used by the player loop.
    static void BeginFrame(double unscaledDelta);
    static bool NextFixedStep();
    static void EndFixedSteps() { s_.inFixedStep = false; }
    static void Reset();

private:
    static TimeState s_;
};

} // namespace engine
