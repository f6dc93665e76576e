/*
 * Declares the single sound manager that game code reaches through Instance(), holding the sound
 * table and the two sources it plays through.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Presentation/AudioData.h"
#include <vector>

namespace engine {
class AudioSource;
}

// Background music and sound effects by clip kind; lives from its first scene to the end.
class AudioManager : public engine::Component {
public:
    // Null until the first manager has woken and again after it is destroyed, so callers have to
    // check.
    static AudioManager* Instance() { return instance_.get(); }

    // Order counts: Find returns the first entry of a kind.
    std::vector<AudioData> m_AudioData;
    // The music volume before the last SetMusicVolume; 1 until then.
    float oldVol = 1.f;

    void PlayMusic(ClipType type, float fadeDuration, bool returnIfAlreadyPlaying);
    void StopMusic(float fadeDuration);
    void SetMusicVolume(float value);
    void ResetMusicVolume();
    void PlaySFXOneShot(ClipType type);
    void PlaySFX(ClipType type);
    bool isSFXPlaying() const;
    void StopSFX();
    // true un-mutes.
    void MuteUnmuteMusicSource(bool value);
    void MuteUnmuteSFXSource(bool value);

    engine::AudioSource* MusicSource() const { return music_.get(); }
    engine::AudioSource* SFXSource() const { return sfx_.get(); }
    // Null when the table has no entry for the kind.
    AudioData* Find(ClipType type);

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    static inline engine::Ref<AudioManager> instance_;
    // Created in Awake, each under its own audio group, so music and effects can be mixed
    // separately.
    engine::Ref<engine::AudioSource> music_;
    engine::Ref<engine::AudioSource> sfx_;
};
