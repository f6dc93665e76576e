/*
 * Runs the voices on SDL_mixer channels, or on the clock alone when no device is open. Play turns
 * a clip into a Voice stored under a new id, and later calls find it by that id; an id that is no
 * longer in the map is ignored. Update runs once per frame from the player loop: it moves voice
 * fades on, removes ended voices and then lets the sources advance their own fades. All state
 * lives in the current EngineContext and is reached through S().
 */
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/ClipBank.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

constexpr int kSilentRate = 22050;
constexpr size_t kHistoryLimit = 256;

// The shared pointer keeps the clip alive for as long as the voice exists, even after ClipBank has
// dropped it.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    int channel = -1;    // mixer channel, -1 without a device
    double endTime = -1; // silent mode: unscaled time the clip ends, -1 when looping
    float volume = 1.f;
    AudioGroup group = AudioGroup::Effects;
    bool fading = false;
    float fadeFrom = 0.f, fadeElapsed = 0.f, fadeDuration = 0.f;
    FadeTime fadeTime = FadeTime::Scaled;
};

struct State : EngineContext::Subsystem {
    bool initialized = false;
    bool device = false;
    bool failureLogged = false;
    int rate = kSilentRate;
    int systemId = 0;
    bool muted[2] = {false, false};
    std::map<int, Voice> voices;
    // Indexed by mixer channel: the id of the voice that last took the channel, or 0 for none. It
    // decides which of two voices naming the same channel may control it.
    std::vector<int> channelOwner;
    // Starts at 1 because 0 means no voice. Shutdown does not reset it, so an id kept from before
    // a restart cannot match a newer voice.
    int nextId = 1;
    std::vector<AudioSystem::PlayRecord> history;
    long long plays = 0;
    // AudioSystem::Shutdown works through S(), so the context that owns this state must be the
    // current one here.
    void Shutdown() override { AudioSystem::Shutdown(); }
};

State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Audio);
}

// The flag outlives Shutdown, so calling Init again does not repeat the warning within one
// context.
void LogFailureOnce(const std::string& what) {
    if (S().failureLogged) return;
    S().failureLogged = true;
    Debug::LogWarning("Audio runs silent: " + what);
}

bool WantDevice(AudioSettings::Device d) {
    if (d == AudioSettings::Device::Silent) return false;
    if (d == AudioSettings::Device::Open) return true;
    return !Application::isHeadless() || std::getenv("SDL_AUDIODRIVER") != nullptr;
}

// The group gate is applied only on the way to the mixer and v.volume keeps its value, so unmuting
// restores the level. With MIX_MAX_VOLUME at 128, a volume of 0.5 is sent as 64, or as 0 when the
// group is muted.
void Apply(const Voice& v) {
    if (v.channel < 0) return;
    const float gate = S().muted[static_cast<int>(v.group)] ? 0.f : 1.f;
    Mix_Volume(v.channel,
               static_cast<int>(std::lround(std::clamp(v.volume * gate, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

// Play may reuse a channel before Update has removed the voice that finished on it. The owner
// check makes that older voice read as ended although the channel is busy again.
bool VoicePlaying(int id, const Voice& v) {
    if (v.channel >= 0)
        return S().channelOwner[static_cast<size_t>(v.channel)] == id && Mix_Playing(v.channel) != 0;
    return v.endTime < 0 || Time::unscaledTimeAsDouble() < v.endTime;
}

// Does nothing to the channel when a newer voice owns it, so retiring an old voice cannot cut off
// its successor.
void Halt(int id, Voice& v) {
    if (v.channel >= 0 && S().channelOwner[static_cast<size_t>(v.channel)] == id) {
        Mix_HaltChannel(v.channel);
        S().channelOwner[static_cast<size_t>(v.channel)] = 0;
    }
}

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

} // namespace

bool AudioSystem::Init(const AudioSettings& settings) {
    // A second Init starts over: it stops all voices and also clears the group mutes.
    if (S().initialized) Shutdown();
    State& s = S();
    s.initialized = true;
    s.device = false;
    s.rate = kSilentRate;
    if (WantDevice(settings.device)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogFailureOnce(std::string("no audio subsystem (") + SDL_GetError() + ")");
        } else if (Mix_OpenAudio(std::clamp(settings.frequency, 8000, 96000), MIX_DEFAULT_FORMAT, 2,
                                 std::clamp(settings.chunkSize, 256, 8192)) != 0) {
            LogFailureOnce(std::string("no audio device (") + Mix_GetError() + ")");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            s.device = true;
            // The rate the mixer reports counts, not the one asked for, because clips are rendered
            // to match it.
            s.rate = freq > 0 ? freq : settings.frequency;
            const int n = Mix_AllocateChannels(std::clamp(settings.mixChannels, 4, 128));
            s.channelOwner.assign(static_cast<size_t>(std::max(n, 0)), 0);
        }
    }
    ClipBank::Clear(); // clips are rendered at the device's rate
    s.systemId =
        PlayerLoop::AddSystem(PlayerLoop::Phase::Tweens, PlayerLoop::Priority::Audio, [] { Update(); });
    return s.device;
}

void AudioSystem::Shutdown() {
    State& s = S();
    if (!s.initialized) return;
    // The order matters: voices are halted before their chunks are freed, and the chunks are freed
    // while the mixer is still open.
    StopAll();
    ClipBank::Clear();
    if (s.device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    PlayerLoop::RemoveSystem(s.systemId);
    s.systemId = 0;
    s.device = false;
    s.initialized = false;
    s.channelOwner.clear();
    s.muted[0] = s.muted[1] = false;
}

void AudioSystem::EnsureInit() {
    if (!S().initialized) Init();
}

bool AudioSystem::initialized() {
    return S().initialized;
}
bool AudioSystem::hasDevice() {
    return S().device;
}
int AudioSystem::sampleRate() {
    return S().rate;
}

void AudioSystem::SetGroupMuted(AudioGroup group, bool muted) {
    S().muted[static_cast<int>(group)] = muted;
    for (auto& [id, v] : S().voices)
        if (v.group == group) Apply(v);
}

bool AudioSystem::groupMuted(AudioGroup group) {
    return S().muted[static_cast<int>(group)];
}

// Does not test the group's mute: the voice starts with its gate at 0 and is heard from its
// current position once unmuted. Returns 0 for a null clip, when all channels are busy or when the
// mixer refuses the chunk; none of these enters the history.
AudioSystem::VoiceId AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                       AudioGroup group) {
    EnsureInit();
    if (!clip) return 0;
    State& s = S();
    Voice v;
    v.volume = Clamp01(volume);
    v.group = group;
    // A clip that has no chunk takes the clock path even when a device is open.
    if (Mix_Chunk* chunk = s.device ? clip->chunk() : nullptr) {
        int ch = -1;
        for (size_t i = 0; i < s.channelOwner.size() && ch < 0; ++i)
            if (!Mix_Playing(static_cast<int>(i))) ch = static_cast<int>(i);
        if (ch < 0) {
            Debug::LogWarning("Audio: every mixer channel is busy; " + clip->name() + " was dropped");
            return 0;
        }
        v.channel = ch;
        Apply(v); // the volume is set before the first sample plays
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
    } else {
        // A 2-second clip started at unscaled time 10 ends at 12, whether or not game time is
        // paused.
        v.endTime = loop ? -1.0 : Time::unscaledTimeAsDouble() + clip->length();
    }
    const int id = s.nextId++;
    if (v.channel >= 0) s.channelOwner[static_cast<size_t>(v.channel)] = id;
    s.history.push_back({clip->name(), v.volume, loop, group});
    // Drops the oldest record beyond 256, while plays goes on counting.
    if (s.history.size() > kHistoryLimit) s.history.erase(s.history.begin());
    ++s.plays;
    v.clip = std::move(clip);
    s.voices.emplace(id, std::move(v));
    return id;
}

AudioSystem::VoiceId AudioSystem::PlayOneShot(const std::string& clipName, float volume, AudioGroup group,
                                              float pitch) {
    // Must come before ClipBank::Get, because Init sets the sample rate and empties the bank.
    EnsureInit();
    // A one-shot in a muted group is dropped, not started silently, so unmuting does not reveal
    // the tail of an old effect.
    if (groupMuted(group)) return 0;
    return Play(ClipBank::Get(clipName, pitch), volume, false, group);
}

bool AudioSystem::IsPlaying(VoiceId id) {
    auto it = S().voices.find(id);
    return it != S().voices.end() && VoicePlaying(id, it->second);
}

void AudioSystem::Stop(VoiceId id) {
    auto it = S().voices.find(id);
    if (it == S().voices.end()) return;
    Halt(id, it->second);
    S().voices.erase(it);
}

// Also ends a fade started by FadeOutAndStop, which would otherwise overwrite the new volume on
// the next Update.
void AudioSystem::SetVolume(VoiceId id, float volume) {
    auto it = S().voices.find(id);
    if (it == S().voices.end()) return;
    it->second.volume = Clamp01(volume);
    it->second.fading = false;
    Apply(it->second);
}

void AudioSystem::FadeOutAndStop(VoiceId id, float duration, FadeTime time) {
    auto it = S().voices.find(id);
    if (it == S().voices.end()) return;
    // Written as a negation so that NaN also stops the voice at once.
    if (!(duration > 0.f)) return Stop(id);
    Voice& v = it->second;
    v.fading = true;
    v.fadeFrom = v.volume;
    v.fadeElapsed = 0.f;
    v.fadeDuration = duration;
    v.fadeTime = time;
}

void AudioSystem::StopAll() {
    for (auto& [id, v] : S().voices)
        Halt(id, v);
    S().voices.clear();
}

int AudioSystem::activeVoices() {
    int n = 0;
    for (auto& [id, v] : S().voices)
        n += VoicePlaying(id, v) ? 1 : 0;
    return n;
}

void AudioSystem::Update() {
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    auto& voices = S().voices;
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        bool done = !VoicePlaying(it->first, v);
        if (!done && v.fading) {
            v.fadeElapsed += v.fadeTime == FadeTime::Scaled ? scaled : unscaled;
            const float p = std::min(v.fadeElapsed / v.fadeDuration, 1.f);
            // From 0.8 over 2 seconds, an elapsed 0.5 gives p = 0.25 and a volume of 0.6.
            v.volume = v.fadeFrom * (1.f - p);
            Apply(v);
            done = p >= 1.f;
        }
        if (done) {
            Halt(it->first, v);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the loop because a source's fade can end in Stop, which erases from the same map
    // and could remove the voice the iterator stands on.
    AudioSource::UpdateAll(scaled, unscaled);
}

const std::vector<AudioSystem::PlayRecord>& AudioSystem::history() {
    return S().history;
}
long long AudioSystem::playCount() {
    return S().plays;
}
void AudioSystem::ClearHistory() {
    S().history.clear();
    S().plays = 0;
}

namespace detail {
SubsystemPtr MakeAudioState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
