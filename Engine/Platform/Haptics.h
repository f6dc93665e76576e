#pragma once

namespace engine {

// Vibration feedback: a selection tick for ordinary interactions, a light impact for deletions, a warning
// for refused actions.
enum class HapticKind { Selection, LightImpact, Warning };

// Uses the first haptic device when there is one; otherwise every request is only recorded. Requests
// while disabled are dropped and not recorded.
class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool enabled();
    static void Play(HapticKind kind);

    // Whether a device answered on the last request (opened lazily).
    static bool hasDevice();
    // Record of accepted requests, kept with or without a device.
    static int playCount();
    static int count(HapticKind kind);
    static bool hasLastKind();
    static HapticKind lastKind();
    static void ResetRecord();
    // Closes the device; the next request looks for one again.
    static void Shutdown();
};

} // namespace engine
