#pragma once
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/Core/Component.h"
#include <string>

namespace engine {

// Plays one clip at a time (Play/Stop) plus any number of overlapping one-shots. Fields from content:
// "clip", "volume", "pitch", "loop", "playOnAwake", "mute", "spatialBlend" (kept, not used: sound is not
// positioned) and "output" ("Effects" or "Music", the mute gate it goes through).
//
// Fades: one at a time per source. A newer fade, Play, Stop or setVolume replaces a running fade, so an
// older fade-out can never stop or quieten a track started after it.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    // A different clip stops what is playing.
    void setClip(const std::string& name);
    float volume() const { return volume_; }
    // 0..1; ends a running fade.
    void setVolume(float v);
    float pitch() const { return pitch_; }
    // 0.25..4, used from the next Play.
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }
    bool mute() const { return mute_; }
    void setMute(bool m);
    AudioGroup output() const { return output_; }
    void setOutput(AudioGroup g);
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b) { spatialBlend_ = b; }

    // Starts the clip from the beginning, replacing what this source played.
    void Play();
    // Stops and rewinds; one-shots already started play on.
    void Stop();
    bool isPlaying() const;
    // Overlapping effect at volume() * volumeScale; leaves the source's own clip alone.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);

    // Starts playing (when not already) at volume 0 and ramps to `target` over `duration` seconds; the
    // volume never passes the target. Duration <= 0 sets the volume at once.
    void FadeIn(float target, float duration, FadeTime time = FadeTime::Scaled);
    // Ramps from the current volume to 0, then stops; the volume stays 0. Duration <= 0 stops at once.
    void FadeOut(float duration, FadeTime time = FadeTime::Scaled);
    // The current clip fades out on its own while `clipName` fades in to `target`.
    void CrossFade(const std::string& clipName, float target, float duration,
                   FadeTime time = FadeTime::Scaled);
    bool fading() const { return fade_.active; }

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances every source's fade; called by AudioSystem::Update.
    static void UpdateAll(float scaledDelta, float unscaledDelta);

private:
    struct Fade {
        bool active = false;
        float from = 0.f, to = 0.f, elapsed = 0.f, duration = 0.f;
        FadeTime time = FadeTime::Scaled;
        bool stopAtEnd = false;
    };
    void Tick(float scaledDelta, float unscaledDelta);
    void ApplyVolume();

    std::string clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool mute_ = false;
    AudioGroup output_ = AudioGroup::Effects;
    float spatialBlend_ = 0.f;
    AudioSystem::VoiceId voice_ = 0;
    Fade fade_;
};

} // namespace engine
