/*
 * Records haptic requests and plays them as rumble when a device can be opened. Play counts the
 * request, has Probe look for a device on the first use, then sends the pulse for the kind. The
 * state lives in the current EngineContext, and Shutdown gives the device back while leaving the
 * counters and the enabled flag as they are.
 */
#include "Engine/Platform/Haptics.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Platform/Debug.h"
#include <SDL2/SDL.h>

namespace engine {

namespace {

struct State : EngineContext::Subsystem {
    bool enabled = true;
    bool probed = false;
    bool subsystem = false;
    // Shared by the probe and by playback, and not reset by Shutdown, so one failure message is
    // logged per state.
    bool failureLogged = false;
    SDL_Haptic* device = nullptr;
    int counts[3] = {0, 0, 0};
    int total = 0;
    bool hasLast = false;
    HapticKind last = HapticKind::Selection;
    void Shutdown() override { Haptics::Shutdown(); }
};

State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Haptics);
}

struct Pulse {
    float strength;
    Uint32 ms;
};

Pulse PulseOf(HapticKind k) {
    switch (k) {
    case HapticKind::Selection:
        return {0.25f, 15};
    case HapticKind::LightImpact:
        return {0.45f, 30};
    case HapticKind::Warning:
        return {0.9f, 180};
    }
    return {0.25f, 15};
}

void Probe() {
    State& s = S();
    if (s.probed) return;
    // Set before anything can fail, so a machine without haptics isn't probed again on each
    // request; Shutdown clears it.
    s.probed = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        if (!s.failureLogged) Debug::Log(std::string("Haptics unavailable: ") + SDL_GetError());
        s.failureLogged = true;
        return;
    }
    s.subsystem = true;
    if (SDL_NumHaptics() <= 0) return;
    s.device = SDL_HapticOpen(0);
    // A device that can't rumble is closed again and treated as no device.
    if (s.device && SDL_HapticRumbleInit(s.device) != 0) {
        SDL_HapticClose(s.device);
        s.device = nullptr;
    }
}

} // namespace

void Haptics::SetEnabled(bool enabled) {
    S().enabled = enabled;
}
bool Haptics::enabled() {
    return S().enabled;
}

void Haptics::Play(HapticKind kind) {
    State& s = S();
    if (!s.enabled) return;
    const int k = static_cast<int>(kind);
    // Keeps k inside counts, which has one slot for each of the three kinds.
    if (k < 0 || k > 2) return;
    // Counted before the device is looked at, so the record is the same with and without hardware.
    ++s.counts[k];
    ++s.total;
    s.hasLast = true;
    s.last = kind;
    Probe();
    if (!s.device) return;
    const Pulse p = PulseOf(kind);
    if (SDL_HapticRumblePlay(s.device, p.strength, p.ms) != 0 && !s.failureLogged) {
        s.failureLogged = true;
        Debug::LogWarning(std::string("Haptic request failed: ") + SDL_GetError());
    }
}

bool Haptics::hasDevice() {
    return S().device != nullptr;
}
int Haptics::playCount() {
    return S().total;
}
int Haptics::count(HapticKind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k <= 2 ? S().counts[k] : 0;
}
bool Haptics::hasLastKind() {
    return S().hasLast;
}
HapticKind Haptics::lastKind() {
    return S().last;
}

void Haptics::ResetRecord() {
    State& s = S();
    s.counts[0] = s.counts[1] = s.counts[2] = 0;
    s.total = 0;
    s.hasLast = false;
}

void Haptics::Shutdown() {
    State& s = S();
    // The device has to be closed while the SDL subsystem that opened it is still running.
    if (s.device) SDL_HapticClose(s.device);
    s.device = nullptr;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.subsystem = false;
    s.probed = false;
}

namespace detail {
SubsystemPtr MakeHapticsState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
