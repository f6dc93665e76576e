/*
 * Plays sounds by looking up a kind in m_AudioData, letting that entry choose a clip, and passing
 * clip, volume and loop flag to one of two audio sources. Deserialize builds the table and Awake
 * creates the sources as children. Until then the playing methods find no source and do nothing.
 * Effects also depend on the saved Audio setting, while music does not check it here.
 */
#include "Game/Presentation/AudioManager.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Game/DataSaving/EconomyData.h"

PIZZERIA_COMPONENT(AudioManager);

void AudioManager::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    std::vector<AudioData> listed;
    if (auto it = f.find("entries"); it != f.end() && it->is_array()) {
        for (auto& e : *it) {
            AudioData d;
            int kind = -1;
            // An entry without a usable kind is skipped, since nothing could look it up.
            if (!engine::fields::Read(e, "ClipName", kind) || kind < 0) continue;
            d.ClipName = static_cast<ClipType>(kind);
            engine::fields::Read(e, "Volume", d.Volume);
            d.Volume = engine::math::Clamp01(d.Volume);
            engine::fields::Read(e, "Random", d.Random);
            engine::fields::Read(e, "Loop", d.Loop);
            engine::fields::Read(e, "Clips", d.Clips);
            // Entries without clips are dropped, so they cannot hide a default entry of the same
            // kind.
            if (!d.Clips.empty()) listed.push_back(d);
        }
    }
    // Listed entries come first, so they win the first-match look-up.
    m_AudioData = std::move(listed);
    bool defaults = false;
    engine::fields::Read(f, "defaultEntries", defaults);
    // Defaults are added behind the listed ones: a listed ButtonClick is found first, and its
    // default is never reached.
    if (defaults) {
        // One entry per kind, served by the clip of the same name.
        for (int i = 0; i < kClipTypeCount; ++i) {
            AudioData d;
            d.ClipName = static_cast<ClipType>(i);
            d.Clips = {ToString(d.ClipName)};
            d.Loop = d.ClipName == ClipType::GameplayBackground || d.ClipName == ClipType::MainMenuBackground;
            m_AudioData.push_back(d);
        }
    }
}

void AudioManager::Awake() {
    // A second manager, for instance from a scene loaded again, removes itself before it creates
    // any sources, so the music of the first one plays on.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Scene* scene = gameObject()->scene();
    auto makeSource = [&](const char* name, engine::AudioGroup group) {
        engine::GameObject* g = scene->CreateGameObject(name, transform());
        auto* src = g->AddComponent<engine::AudioSource>();
        src->setOutput(group);
        return src;
    };
    music_ = makeSource("MusicSource", engine::AudioGroup::Music);
    sfx_ = makeSource("SFXSource", engine::AudioGroup::Effects);
    // Keeps the manager and its child sources across scene changes.
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
    // A discarded duplicate must not clear the reference to the surviving manager.
    if (instance_.get() == this) instance_.reset();
}

// The pointer refers into m_AudioData and holds only until that vector changes.
AudioData* AudioManager::Find(ClipType type) {
    for (auto& d : m_AudioData)
        if (d.ClipName == type) return &d;
    return nullptr;
}

void AudioManager::PlayMusic(ClipType type, float fadeDuration, bool returnIfAlreadyPlaying) {
    AudioData* entry = Find(type);
    if (!music_ || !entry) return;
    const std::string* clip = entry->Clip();
    if (!clip) return;
    // Asking for the clip that is already sounding lets it run on instead of starting it over.
    if (returnIfAlreadyPlaying && music_->isPlaying() && music_->clip() == *clip) return;
    music_->Stop();
    music_->setClip(*clip);
    music_->setLoop(entry->Loop);
    // A single fade per source: a newer track is never stopped by an older fade-out, and the
    // fade-in stops at the entry's volume.
    if (fadeDuration > 0.f) {
        music_->FadeIn(entry->Volume, fadeDuration);
    } else {
        music_->setVolume(entry->Volume);
        music_->Play();
    }
}

void AudioManager::StopMusic(float fadeDuration) {
    if (!music_) return;
    if (fadeDuration > 0.f)
        music_->FadeOut(fadeDuration);
    else
        music_->Stop();
}

void AudioManager::SetMusicVolume(float value) {
    if (!music_) return;
    // Only one earlier level is kept: from 1.0, setting 0.5 and then 0.2 makes a reset return to
    // 0.5.
    oldVol = music_->volume();
    music_->setVolume(value);
}

void AudioManager::ResetMusicVolume() {
    if (music_) music_->setVolume(oldVol);
}

// The volume goes with the single shot, so the source's own volume, clip and loop flag are left as
// they are.
void AudioManager::PlaySFXOneShot(ClipType type) {
    if (!EconomyData::Instance().Audio || !sfx_) return;
    AudioData* entry = Find(type);
    const std::string* clip = entry ? entry->Clip() : nullptr;
    // A clip exists only if an entry was found, so entry needs no check of its own.
    if (clip) sfx_->PlayOneShot(*clip, entry->Volume);
}

void AudioManager::PlaySFX(ClipType type) {
    if (!EconomyData::Instance().Audio || !sfx_) return;
    AudioData* entry = Find(type);
    const std::string* clip = entry ? entry->Clip() : nullptr;
    if (!clip) return;
    // Unlike a one-shot, this takes over the source: the current effect is cut off before its
    // settings are replaced.
    sfx_->Stop();
    sfx_->setVolume(entry->Volume);
    sfx_->setLoop(entry->Loop);
    sfx_->setClip(*clip);
    sfx_->Play();
}

bool AudioManager::isSFXPlaying() const {
    return sfx_ && sfx_->isPlaying();
}

void AudioManager::StopSFX() {
    if (sfx_) sfx_->Stop();
}

void AudioManager::MuteUnmuteMusicSource(bool value) {
    if (music_) music_->setMute(!value);
}

void AudioManager::MuteUnmuteSFXSource(bool value) {
    if (sfx_) sfx_->setMute(!value);
}
