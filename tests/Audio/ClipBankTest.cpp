#include "Engine/Audio/ClipBank.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipRenderQueue.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Game/Presentation/ClipType.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

class ClipBankFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        Time::Reset();
        AudioSystem::Init({.device = AudioSettings::Device::Silent});
        AudioSystem::ClearHistory();
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        PlayerLoop::Reset();
    }
    static std::vector<std::string> ClipNames() {
        std::vector<std::string> names;
        for (int v = 0; v < kClipTypeCount; ++v)
            names.push_back(ToString(static_cast<ClipType>(v)));
        return names;
    }
    // Polls without asking for any clip; true once every name is ready.
    static bool AllReadyWithin(const std::vector<std::string>& names, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            bool all = true;
            for (const auto& n : names)
                all = all && ClipBank::IsReady(n);
            if (all) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
    }
};

SynthRecipe Tone(float seconds) {
    SynthRecipe r;
    r.duration = seconds;
    SynthLayer l;
    l.length = seconds;
    l.partials = {{1.f, 1.f}, {2.f, 0.5f}, {3.f, 0.25f}};
    r.layers = {l, l, l};
    return r;
}

} // namespace

// Loading queues every recipe; the clips come up on the worker without a single play call, and playing
// them afterwards synthesizes nothing on this thread.
TEST_F(ClipBankFixture, PreloadedClipsBecomeReadyAndPlayWithoutSynthesisHere) {
    const long long rendersHere = Synth::rendersOnThisThread();
    ClipBank::PreloadAll();
    const auto names = ClipNames();
    ASSERT_TRUE(AllReadyWithin(names, 60s));
    EXPECT_EQ(ClipBank::pendingCount(), 0u);
    EXPECT_EQ(AudioSystem::playCount(), 0);
    for (const auto& n : names)
        EXPECT_NE(AudioSystem::PlayOneShot(n), 0) << n;
    EXPECT_EQ(Synth::rendersOnThisThread(), rendersHere);
    EXPECT_EQ(AudioSystem::history()[1].clip, "GameplayBackground") << "an alias plays under its own name";
}

// Asked for before any preload: the clip is synthesized on the worker and waited for; an alias shares its
// recipe's samples; an unknown name yields nothing.
TEST_F(ClipBankFixture, ClipAskedForEarlyIsRenderedOnTheWorker) {
    const long long rendersHere = Synth::rendersOnThisThread();
    const auto music = ClipBank::Get("GameplayBackground");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name(), "GameplayBackground");
    const auto recipe = ClipBank::Get("Music");
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(music->samples(), recipe->samples());
    EXPECT_NE(ClipBank::Get("CoinGive", 1.5f), nullptr);
    EXPECT_EQ(ClipBank::Get("NoSuchClip"), nullptr);
    EXPECT_FALSE(ClipBank::IsReady("NoSuchClip"));
    EXPECT_EQ(Synth::rendersOnThisThread(), rendersHere);
}

// Re-initialising (a new device rate) drops queued work and finished clips; the next ask renders again.
TEST_F(ClipBankFixture, ClearDropsQueuedWorkAndJoins) {
    ClipBank::PreloadAll();
    ClipBank::Clear();
    EXPECT_EQ(ClipBank::pendingCount(), 0u);
    EXPECT_FALSE(ClipBank::IsReady("CoinGive"));
    const auto clip = ClipBank::Get("CoinGive");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), AudioSystem::sampleRate());
}

// A waited-for job jumps the queue; a wait that times out leaves the job to finish later.
TEST(ClipRenderQueue, WaitPromotesTheJobAndTimeoutKeepsIt) {
    ClipRenderQueue q(1);
    constexpr int kJobs = 8;
    for (int i = 0; i < kJobs; ++i)
        q.Submit("job" + std::to_string(i), Tone(3.f), 22050);
    q.Submit("job0", Tone(3.f), 22050); // already queued: ignored
    auto last = q.Wait("job" + std::to_string(kJobs - 1), 60s);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->samples.size(), static_cast<size_t>(3 * 22050));
    EXPECT_EQ(last->rate, 22050);
    EXPECT_FALSE(q.Finished("job" + std::to_string(kJobs - 2))) << "the wait went ahead of the queue";
    EXPECT_FALSE(q.Has(last->key)) << "the result was handed over";

    EXPECT_FALSE(q.Wait("job6", 0ms).has_value());
    EXPECT_TRUE(q.Has("job6"));
    EXPECT_TRUE(q.Wait("job6", 60s).has_value());
    EXPECT_FALSE(q.Wait("unknown", 60s).has_value());

    q.Stop();
    EXPECT_EQ(q.pending(), 0u);
    EXPECT_TRUE(q.TakeFinished().empty());
    q.Submit("again", Tone(0.1f), 22050); // the worker restarts after a stop
    EXPECT_TRUE(q.Wait("again", 60s).has_value());

    // Two workers: both jobs come out; a stop with renders under way joins and drops them.
    ClipRenderQueue pair(2);
    pair.Submit("a", Tone(1.f), 22050);
    pair.Submit("b", Tone(1.f), 22050);
    EXPECT_TRUE(pair.Wait("b", 60s).has_value());
    EXPECT_TRUE(pair.Wait("a", 60s).has_value());
    pair.Submit("c", Tone(3.f), 22050);
    pair.Submit("d", Tone(3.f), 22050);
    pair.Stop();
    EXPECT_EQ(pair.pending(), 0u);
    EXPECT_FALSE(pair.Has("c"));
}
