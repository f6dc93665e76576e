/*
 * Checks how the audio manager picks clips, obeys the sound setting, fades music and stays the
 * single instance. Make builds a manager from JSON fields in an empty scene, and the tests then
 * call it directly. Started sounds are read back from the audio system's history, while music is
 * followed through its source's volume as frames run. Saved records are shared state, so they are
 * reset around every test.
 */
#include "Game/Presentation/AudioManager.h"
#include "../DataSaving/RecordFixture.h"
#include "../Support/EngineFixture.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipBank.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Template.h"
#include <chrono>
#include <thread>

namespace {

class AudioManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Done here as well as in TearDown, so neither an earlier test's settings nor this one's
        // carry over.
        ResetAllRecords();
        EconomyData::Instance().isTutorial = true;
        engine::AudioSystem::Init();
        engine::AudioSystem::ClearHistory();
    }
    void TearDown() override {
        ResetAllRecords();
        EngineFixture::TearDown();
    }
    AudioManager* Make(const nlohmann::json& fields) {
        EmptyScene();
        // json::array keeps the single component inside a list; plain braces around one JSON value
        // can be read as a copy of it.
        nlohmann::json desc = {{"name", "Audio"}, {"components", nlohmann::json::array({fields})}};
        engine::GameObject* g = engine::BuildObject(*engine::SceneManager::activeScene(), desc, nullptr);
        return g ? g->GetComponent<AudioManager>() : nullptr;
    }
};

} // namespace

TEST_F(AudioManagerTest, TurnByTurnPickStartsWithTheSecondClip) {
    AudioData d;
    d.Clips = {"A", "B", "C"};
    std::string seq;
    // The position moves on before a clip is taken: from 0 it goes to 1, 2, 0, 1, 2, which gives
    // BCABC. With one clip it wraps back to the same one.
    for (int i = 0; i < 5; ++i)
        seq += *d.Clip();
    EXPECT_EQ(seq, "BCABC");
    AudioData one;
    one.Clips = {"X"};
    EXPECT_EQ(*one.Clip(), "X");
    EXPECT_EQ(*one.Clip(), "X");
    AudioData none;
    EXPECT_EQ(none.Clip(), nullptr);
}

TEST_F(AudioManagerTest, EffectsFollowTheSoundSetting) {
    // ClipName is stored as a number, and 4 has to match ClipType::ButtonClick. Renumbering that
    // enum would make existing entries point to other sounds.
    AudioManager* am = Make({{"type", "AudioManager"},
                             {"entries", {{{"ClipName", 4}, {"Volume", 0.5}, {"Clips", {"ButtonClick"}}}}}});
    ASSERT_TRUE(am && am->SFXSource() && am->MusicSource());
    am->PlaySFXOneShot(ClipType::ButtonClick);
    ASSERT_EQ(engine::AudioSystem::history().size(), 1u);
    EXPECT_EQ(engine::AudioSystem::history()[0].clip, "ButtonClick");
    EXPECT_FLOAT_EQ(engine::AudioSystem::history()[0].volume, 0.5f);
    am->PlaySFXOneShot(ClipType::BoxOpen); // no entry: silent, no error
    EconomyData::Instance().Audio = false;
    am->PlaySFXOneShot(ClipType::ButtonClick);
    am->PlaySFX(ClipType::ButtonClick);
    // Still the one sound from before: neither the missing entry nor the two calls with sound off
    // started anything.
    EXPECT_EQ(engine::AudioSystem::history().size(), 1u);
}

TEST_F(AudioManagerTest, MusicFadesInOnGameTimeAndStopsAtItsVolume) {
    AudioManager* am = Make({{"type", "AudioManager"}, {"defaultEntries", true}});
    ASSERT_TRUE(am);
    am->Find(ClipType::GameplayBackground)->Volume = 0.8f;
    // The track is synthesized before it plays (a slow machine may take longer than a start waits).
    const std::vector<std::string> clips = am->Find(ClipType::GameplayBackground)->Clips;
    engine::ClipBank::Preload(clips);
    // Waits up to 6000 times 10 ms, one minute, in real time, since no frames run meanwhile.
    for (int i = 0; i < 6000 && !engine::ClipBank::IsReady(clips.at(0)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(engine::ClipBank::IsReady(clips.at(0)));
    am->PlayMusic(ClipType::GameplayBackground, 1.f, false);
    RunFrames(30);
    // 30 frames are half of the one-second fade, so the volume is about half of 0.8.
    const float half = am->MusicSource()->volume();
    EXPECT_NEAR(half, 0.4f, 0.05f);
    // Stopped game time must hold the fade where it is.
    engine::Time::setTimeScale(0.f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(am->MusicSource()->volume(), half);
    engine::Time::setTimeScale(1.f);
    // More frames than the fade still needs, to show that it stops at 0.8 and does not run past
    // it.
    RunFrames(60);
    EXPECT_FLOAT_EQ(am->MusicSource()->volume(), 0.8f);
    EXPECT_TRUE(am->MusicSource()->isPlaying());
    // Asking again for the same track while it plays changes nothing.
    am->PlayMusic(ClipType::GameplayBackground, 1.f, true);
    EXPECT_FLOAT_EQ(am->MusicSource()->volume(), 0.8f);
    // An older fade-out never stops a newer track.
    am->StopMusic(1.f);
    RunFrames(10);
    am->PlayMusic(ClipType::GameplayBackground, 0.f, false);
    // The old fade-out had about 50 frames left. Running 90 passes its end, where it would have
    // stopped the music had it still been active.
    RunFrames(90);
    EXPECT_TRUE(am->MusicSource()->isPlaying());
    EXPECT_FLOAT_EQ(am->MusicSource()->volume(), 0.8f);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    AudioManager* first = Make({{"type", "AudioManager"}, {"defaultEntries", true}});
    ASSERT_TRUE(first);
    engine::SceneManager::LoadEmptyScene("Next");
    nlohmann::json desc = {{"name", "Audio2"}, {"components", {{{"type", "AudioManager"}}}}};
    // A Ref becomes false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> second =
        engine::BuildObject(*engine::SceneManager::activeScene(), desc, nullptr);
    // The removal is checked after one frame. The first manager has to outlive the scene change
    // above for it to be the one that stays.
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_TRUE(first->MusicSource());
}
