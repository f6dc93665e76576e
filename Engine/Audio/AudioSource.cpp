/*
 * Plays one clip per component and runs its fades. Each source holds the id of at most one mixer
 * voice, with 0 for none, and passes playback and volume changes to AudioSystem under that id. A
 * source joins a list kept in the current EngineContext when it is built and leaves it when
 * destroyed; UpdateAll walks that list to move the fades on. Play, Stop and setVolume clear a
 * running fade, so code that starts one must fill fade_ after calling them.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/ClipBank.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

PIZZERIA_COMPONENT(AudioSource);

namespace {
struct SourceState : EngineContext::Subsystem {
    std::vector<AudioSource*> sources;
};
std::vector<AudioSource*>& Sources() {
    return EngineContext::Current().get<SourceState>(EngineContext::Slot::AudioSources).sources;
}
// NaN and infinities become 0, since std::clamp would let NaN through.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
} // namespace

AudioSource::AudioSource() {
    Sources().push_back(this);
}

AudioSource::~AudioSource() {
    if (voice_) AudioSystem::Stop(voice_);
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void AudioSource::setClip(const std::string& name) {
    if (name == clip_) return;
    if (isPlaying()) Stop();
    clip_ = name;
}

void AudioSource::setVolume(float v) {
    fade_.active = false;
    volume_ = Clamp01(v);
    ApplyVolume();
}

void AudioSource::setPitch(float p) {
    pitch_ = std::isfinite(p) ? std::clamp(p, 0.25f, 4.f) : 1.f;
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

void AudioSource::setOutput(AudioGroup g) {
    if (g == output_) return;
    const bool was = isPlaying();
    output_ = g;
    if (was) Play(); // voices keep their group; restart on the new one
}

// Mute sends 0 to the mixer while volume_ keeps its value, so unmuting brings the old level back.
void AudioSource::ApplyVolume() {
    if (voice_) AudioSystem::SetVolume(voice_, mute_ ? 0.f : volume_);
}

void AudioSource::Play() {
    fade_.active = false;
    if (voice_) AudioSystem::Stop(voice_);
    voice_ = 0;
    if (clip_.empty()) return;
    // A null clip makes AudioSystem::Play return 0, and the source then counts as not playing.
    voice_ = AudioSystem::Play(ClipBank::Get(clip_, pitch_), mute_ ? 0.f : volume_, loop_, output_);
}

void AudioSource::Stop() {
    fade_.active = false;
    if (voice_) AudioSystem::Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioSystem::IsPlaying(voice_);
}

// The voice id is not kept, so later volume, mute or Stop calls on this source do not reach the
// one-shot.
void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (mute_) return;
    AudioSystem::PlayOneShot(clipName, volume_ * Clamp01(volumeScale), output_, pitch_);
}

void AudioSource::FadeIn(float target, float duration, FadeTime time) {
    target = Clamp01(target);
    if (!(duration > 0.f) || !std::isfinite(duration)) {
        setVolume(target);
        if (!isPlaying()) Play();
        return;
    }
    // The volume goes to 0 before Play so that a new voice starts silent; ApplyVolume does the
    // same for a voice that was already playing.
    volume_ = 0.f;
    if (!isPlaying()) Play();
    ApplyVolume();
    fade_ = {true, 0.f, target, 0.f, duration, time, false};
}

void AudioSource::FadeOut(float duration, FadeTime time) {
    if (!isPlaying()) return Stop();
    if (!(duration > 0.f) || !std::isfinite(duration)) return Stop();
    fade_ = {true, volume_, 0.f, 0.f, duration, time, true};
}

void AudioSource::CrossFade(const std::string& clipName, float target, float duration, FadeTime time) {
    if (voice_ && isPlaying()) AudioSystem::FadeOutAndStop(voice_, duration, time);
    voice_ = 0; // the old voice now belongs to its own fade
    fade_.active = false;
    clip_ = clipName;
    FadeIn(target, duration, time);
}

void AudioSource::Tick(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.time == FadeTime::Scaled ? scaledDelta : unscaledDelta;
    // Going from 0 to 0.8 over 2 seconds, an elapsed time of 0.5 gives p = 0.25 and a volume of
    // 0.2.
    const float p = std::min(fade_.elapsed / fade_.duration, 1.f);
    volume_ = Clamp01(fade_.from + (fade_.to - fade_.from) * p);
    ApplyVolume();
    if (p < 1.f) return;
    fade_.active = false;
    volume_ = fade_.to;
    if (fade_.stopAtEnd) Stop();
}

void AudioSource::UpdateAll(float scaledDelta, float unscaledDelta) {
    const auto copy = Sources(); // a fade's Stop may not change the list, but stay safe
    // Membership is checked again before each Tick, so a source destroyed during the walk is
    // skipped and its pointer in the copy is not followed.
    for (AudioSource* s : copy)
        if (std::find(Sources().begin(), Sources().end(), s) != Sources().end())
            s->Tick(scaledDelta, unscaledDelta);
}

void AudioSource::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "clip", clip_);
    float v = volume_, p = pitch_;
    if (fields::Read(j, "volume", v)) volume_ = Clamp01(v);
    if (fields::Read(j, "pitch", p)) setPitch(p);
    fields::Read(j, "loop", loop_);
    fields::Read(j, "playOnAwake", playOnAwake_);
    fields::Read(j, "mute", mute_);
    fields::Read(j, "spatialBlend", spatialBlend_);
    std::string out;
    // Any text other than "Music" selects Effects.
    if (fields::Read(j, "output", out)) output_ = out == "Music" ? AudioGroup::Music : AudioGroup::Effects;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

namespace detail {
// SourceState is local to this source file, so other code can create it only through this
// function.
SubsystemPtr MakeAudioSourcesState() {
    return std::make_unique<SourceState>();
}
} // namespace detail

} // namespace engine
