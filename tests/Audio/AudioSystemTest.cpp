/*
 * Drives the audio system through two starts in one test: one on SDL's dummy driver, where a clip
 * is played and stopped, and one on a driver name that cannot open, where Init returns false yet a
 * play call still gets an id and is counted. The driver is picked through a process-wide
 * environment variable, so it has to be set before each Init and put back at the end.
 */
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipBank.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

TEST(AudioSystem, InitWithTheDummyDriverAndFallbackNeverFail) {
    PlayerLoop::Reset();
    Time::Reset();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = AudioSystem::Init({.device = AudioSettings::Device::Open});
    EXPECT_TRUE(opened);
    EXPECT_TRUE(AudioSystem::initialized());
    EXPECT_GT(AudioSystem::sampleRate(), 0);
    ASSERT_NE(ClipBank::Get("CoinGive"), nullptr);
    EXPECT_NE(ClipBank::Get("CoinGive")->chunk(), nullptr) << "the mixer holds the rendered clip";
    const auto id = AudioSystem::PlayOneShot("CoinGive");
    EXPECT_NE(id, 0);
    EXPECT_TRUE(AudioSystem::IsPlaying(id));
    AudioSystem::Stop(id);
    EXPECT_FALSE(AudioSystem::IsPlaying(id));

    // No device to be had: a silent mixer that still records what was asked for.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioSystem::Init({.device = AudioSettings::Device::Open}));
    EXPECT_TRUE(AudioSystem::initialized());
    AudioSystem::ClearHistory();
    EXPECT_NE(AudioSystem::PlayOneShot("CoinGive"), 0);
    EXPECT_EQ(AudioSystem::playCount(), 1);
    AudioSystem::Shutdown();
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    PlayerLoop::Reset();
}
