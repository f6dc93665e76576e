#pragma once
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioTypes.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioSettings {
    // Auto opens a device unless the run is headless without SDL_AUDIODRIVER set.
    enum class Device { Auto, Open, Silent };
    Device device = Device::Auto;
    int frequency = 44100;
    int chunkSize = 1024;
    int mixChannels = 32;
};

// The mixer: voices (one playing clip each), mute gates and fades. Without a device every call still
// works and is recorded, and voices end after their clip's length in unscaled time.
class AudioSystem {
public:
    using VoiceId = int; // 0: no voice

    // Never fails: returns whether a device is open. Installs the per-frame update into the player loop.
    static bool Init(const AudioSettings& settings = {});
    static void Shutdown();
    // Init with the default settings unless already initialised.
    static void EnsureInit();
    static bool initialized();
    static bool hasDevice();
    // The rate clips are rendered at.
    static int sampleRate();

    // A muted group plays nothing new and silences what plays (it resumes when unmuted).
    static void SetGroupMuted(AudioGroup group, bool muted);
    static bool groupMuted(AudioGroup group);

    static VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioGroup group);
    // Fire and forget; 0 when the clip is unknown or the group is muted.
    static VoiceId PlayOneShot(const std::string& clipName, float volume = 1.f,
                               AudioGroup group = AudioGroup::Effects, float pitch = 1.f);
    static bool IsPlaying(VoiceId id);
    static void Stop(VoiceId id);
    static void SetVolume(VoiceId id, float volume);
    // Ramps the voice from its volume to 0, then stops it. Bound to that voice only.
    static void FadeOutAndStop(VoiceId id, float duration, FadeTime time = FadeTime::Scaled);
    static void StopAll();
    static int activeVoices();

    // Advances fades and retires finished voices; the player loop calls it every frame.
    static void Update();

    // What was started, newest last (bounded); read by tests and headless checks.
    struct PlayRecord {
        std::string clip;
        float volume;
        bool loop;
        AudioGroup group;
    };
    static const std::vector<PlayRecord>& history();
    static long long playCount();
    static void ClearHistory();
};

} // namespace engine
