/*
 * Tests audio sources on a silent device, where fades, loops, one-shots and muting advance with
 * the frames the test runs. The fixture provides one looping music source and a fixed frame
 * length, so a number of frames translates directly into fade progress. Results are read from the
 * source's volume and playing state, and from the audio system's count of voices and history of
 * starts. Loop, clock and audio system are shared by the whole process, so each test begins and
 * ends by resetting them.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Silent mixer: voices end by clip length in unscaled time, so the frames below control everything.
class AudioSourceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        Time::Reset();
        AudioSystem::Init({.device = AudioSettings::Device::Silent});
        AudioSystem::ClearHistory();
        music = scene.CreateGameObject("MusicSource")->AddComponent<AudioSource>();
        music->setOutput(AudioGroup::Music);
        music->setLoop(true);
        music->setClip("Music");
    }
    void TearDown() override {
        // The scene is a member of the fixture and is destroyed after this, so its sources are
        // still alive when the audio system shuts down.
        AudioSystem::Shutdown();
        PlayerLoop::Reset();
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            PlayerLoop::RunFrame(1.0 / 60.0);
    }

    Scene scene{"audio", 0};
    AudioSource* music = nullptr;
};

} // namespace

TEST_F(AudioSourceFixture, FadeInReachesItsTargetAndNeverPassesIt) {
    music->FadeIn(0.6f, 1.f);
    EXPECT_TRUE(music->isPlaying());
    // The fade starts from silence before any frame has run, whatever the volume was.
    EXPECT_EQ(music->volume(), 0.f);
    float last = 0.f;
    // 90 frames are one and a half times the fade, so the last third would reveal a volume that
    // passes its target.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        EXPECT_LE(music->volume(), 0.6f) << "frame " << i;
        EXPECT_GE(music->volume(), last);
        last = music->volume();
        // Index 29 is the thirtieth frame, 0.5 s into the fade, so the volume is about half of
        // 0.6.
        if (i == 29) {
            EXPECT_NEAR(music->volume(), 0.3f, 0.02f);
        }
    }
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_FALSE(music->fading());
}

TEST_F(AudioSourceFixture, ScaledFadeHoldsWhilePausedUnscaledDoesNot) {
    music->FadeIn(1.f, 1.f, FadeTime::Scaled);
    Frames(15);
    const float held = music->volume();
    Time::setTimeScale(0.f);
    Frames(30);
    EXPECT_FLOAT_EQ(music->volume(), held);

    music->Stop();
    // The time scale is still 0 here, so this fade can advance only on unscaled time. 70 frames
    // leave some slack over the 60 it needs.
    music->FadeIn(1.f, 1.f, FadeTime::Unscaled);
    Frames(70);
    EXPECT_FLOAT_EQ(music->volume(), 1.f);
}

// An older fade-out must not stop (or quieten) a track started after it.
TEST_F(AudioSourceFixture, NewerTrackSurvivesAnOlderFadeOut) {
    music->setVolume(1.f);
    music->Play();
    music->FadeOut(1.f);
    // The old fade-out has 40 frames left here and the new fade-in takes 30. The 120 frames below
    // pass the end of both, so either could still do harm before the checks.
    Frames(20);
    music->setClip("MainMenuBackground");
    music->FadeIn(0.8f, 0.5f);
    Frames(120);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip(), "MainMenuBackground");
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);

    // Same with a plain Play right after the fade-out began, on the same clip.
    music->FadeOut(0.5f);
    Frames(5);
    // Volume and Play come 5 frames into a 30-frame fade-out. Had Play not cancelled it, the music
    // would be silent after 60 more frames.
    music->setVolume(0.7f);
    music->Play();
    Frames(60);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);
}

TEST_F(AudioSourceFixture, FadeOutStopsAndLeavesVolumeAtZero) {
    music->setVolume(0.5f);
    music->Play();
    music->FadeOut(0.5f);
    // 15 of 30 frames bring 0.5 down to 0.25. The 20 frames further on pass the end of the fade,
    // where the source stops.
    Frames(15);
    EXPECT_NEAR(music->volume(), 0.25f, 0.02f);
    EXPECT_TRUE(music->isPlaying());
    Frames(20);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0.f);
    // Stopping at once, and a fade-out of nothing, are plain stops.
    music->setVolume(1.f);
    // With a length of zero both fades take effect inside the call; no frame runs before the
    // checks.
    music->FadeIn(1.f, 0.f);
    EXPECT_TRUE(music->isPlaying());
    music->FadeOut(0.f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceFixture, CrossFadeHandsOverWithoutStoppingTheNewTrack) {
    music->setVolume(1.f);
    music->Play();
    // Forgets the start of the first track, so the history below holds just the one start made by
    // the cross-fade.
    AudioSystem::ClearHistory();
    music->CrossFade("MainMenuBackground", 0.9f, 0.5f);
    // Both tracks sound from the moment of the call. After 45 frames, 0.75 s, the half-second
    // hand-over is done and the old voice must be gone.
    EXPECT_EQ(AudioSystem::activeVoices(), 2);
    Frames(45);
    EXPECT_EQ(AudioSystem::activeVoices(), 1) << "the old track fades out and ends";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    ASSERT_EQ(AudioSystem::history().size(), 1u);
    EXPECT_EQ(AudioSystem::history()[0].clip, "MainMenuBackground");
}

TEST_F(AudioSourceFixture, OneShotsOverlapAndEndWithoutTouchingTheSourceClip) {
    auto* sfx = scene.CreateGameObject("SFXSource")->AddComponent<AudioSource>();
    sfx->setClip("CashRegistered");
    sfx->Play();
    sfx->PlayOneShot("ButtonClick");
    sfx->PlayOneShot("ButtonClick", 0.5f);
    // The source's own clip and the two one-shots are separate voices.
    EXPECT_EQ(AudioSystem::activeVoices(), 3);
    Frames(10); // a click lasts 60 ms
    // 10 frames are about 167 ms, well past both clicks, so the voice left is the source's own
    // clip.
    EXPECT_EQ(AudioSystem::activeVoices(), 1);
    EXPECT_TRUE(sfx->isPlaying());
    // About 1.67 s have passed in all by then, which has to be longer than the CashRegistered
    // clip.
    Frames(90);
    EXPECT_FALSE(sfx->isPlaying()) << "a non-looping clip ends";
    const auto& h = AudioSystem::history();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[2].clip, "ButtonClick");
    EXPECT_FLOAT_EQ(h[2].volume, 0.5f);
    // Unknown clips play nothing and do not fail.
    sfx->PlayOneShot("NoSuchClip");
    EXPECT_EQ(AudioSystem::history().size(), 3u);
}

TEST_F(AudioSourceFixture, MuteGatesSilenceTheirGroupOnly) {
    AudioSystem::SetGroupMuted(AudioGroup::Effects, true);
    // 0 means that no voice was started. The call names no group, so it also shows that one-shots
    // belong to Effects by default.
    EXPECT_EQ(AudioSystem::PlayOneShot("ButtonClick"), 0);
    EXPECT_NE(AudioSystem::PlayOneShot("ButtonClick", 1.f, AudioGroup::Music), 0);
    AudioSystem::SetGroupMuted(AudioGroup::Effects, false);
    EXPECT_NE(AudioSystem::PlayOneShot("ButtonClick"), 0);
    // A muted music loop keeps running so it resumes when unmuted.
    music->Play();
    AudioSystem::SetGroupMuted(AudioGroup::Music, true);
    Frames(5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(AudioSystem::groupMuted(AudioGroup::Music));
}

TEST_F(AudioSourceFixture, DeserializeAndPlayOnAwake) {
    ASSERT_TRUE(ComponentRegistry::Has("AudioSource"));
    auto* go = scene.CreateGameObject("Radio");
    // Between BeginBuild and EndBuild the fields are read; playOnAwake needs the clip and the
    // volume in place before the source wakes up.
    scene.BeginBuild();
    auto* src = static_cast<AudioSource*>(go->Attach(ComponentRegistry::Create("AudioSource")));
    LoadContext ctx(scene, go);
    src->Deserialize(nlohmann::json::parse(R"({"clip": "DayEnd", "volume": 3, "pitch": 1.5, "loop": true,
        "playOnAwake": true, "output": "Music", "spatialBlend": 1})"),
                     ctx);
    scene.EndBuild(go);
    EXPECT_EQ(src->clip(), "DayEnd");
    // The file asks for 3, and volume is held to at most 1; the pitch of 1.5 is kept as given.
    EXPECT_FLOAT_EQ(src->volume(), 1.f);
    EXPECT_FLOAT_EQ(src->pitch(), 1.5f);
    EXPECT_TRUE(src->loop());
    EXPECT_EQ(src->output(), AudioGroup::Music);
    EXPECT_TRUE(src->isPlaying());
    // Switching the object off ends even a looping sound at once, with no frame in between.
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}
