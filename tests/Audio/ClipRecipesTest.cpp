/*
 * Loads the game's recipes by clip name, renders them at 22050 Hz and judges the samples by
 * number: length, peak and RMS level, the jump across the loop point and how far the level varies
 * over time. Names that lead to no recipe must give an empty optional from LoadRecipe, or a null
 * clip from Get.
 */
#include "Engine/Audio/ClipBank.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Core/Resources.h"
#include "Game/Presentation/ClipType.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using engine::ClipBank;
using engine::Synth;

namespace {
constexpr int kRate = 22050;

struct Stats {
    float peak = 0, rms = 0;
};
Stats Measure(const std::vector<float>& s) {
    Stats st;
    double sum = 0;
    for (float x : s) {
        st.peak = std::max(st.peak, std::abs(x));
        sum += static_cast<double>(x) * x;
    }
    // An empty clip would divide by zero, so its level is reported as 0.
    st.rms = s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return st;
}
} // namespace

// Every sound the game names has a recipe that renders to an audible, unclipped clip of a sane length.
TEST(ClipRecipes, EveryClipTypeRendersAudibly) {
    engine::Resources::ClearCache();
    for (int v = 0; v <= 36; ++v) {
        const std::string name = ToString(static_cast<ClipType>(v));
        SCOPED_TRACE(name);
        ASSERT_NE(name, std::to_string(v)) << "value without a name";
        const auto recipe = ClipBank::LoadRecipe(name);
        ASSERT_TRUE(recipe.has_value());
        ASSERT_FALSE(recipe->layers.empty());
        EXPECT_LE(Synth::VoiceSeconds(*recipe), Synth::kMaxVoiceSeconds) << "notes would be left out";
        const auto s = Synth::Render(*recipe, kRate);
        const float seconds = static_cast<float>(s.size()) / kRate;
        // Values 0 and 1 are held to the length of music, 16 to 32 seconds; the other 35 are short
        // effects of 0.03 to 3 seconds.
        const bool music = v <= 1;
        EXPECT_GE(seconds, music ? 16.f : 0.03f);
        EXPECT_LE(seconds, music ? 32.f : 3.f);
        const Stats st = Measure(s);
        EXPECT_GT(st.peak, 0.3f);
        EXPECT_LT(st.peak, 0.96f);
        EXPECT_GT(st.rms, 0.01f);
    }
}

TEST(ClipRecipes, MusicLoopsSeamlessly) {
    const auto recipe = ClipBank::LoadRecipe("Music");
    ASSERT_TRUE(recipe.has_value());
    EXPECT_TRUE(recipe->loop);
    const auto s = Synth::Render(*recipe, kRate);
    // The step across the loop point is no larger than the clip's ordinary sample-to-sample steps.
    float maxStep = 0.f;
    for (size_t i = 1; i < s.size(); ++i)
        maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
    // Not one held chord: the level moves from bar to bar.
    const size_t bar = static_cast<size_t>(2.4 * kRate);
    float lo = 1.f, hi = 0.f;
    // A bar of 2.4 s is 52920 samples, so each step and each measured window is a quarter of that,
    // 13230. Requiring a whole bar to remain keeps the windows inside the clip.
    for (size_t b = 0; b + bar <= s.size(); b += bar / 4) {
        const Stats st = Measure(
            std::vector<float>(s.begin() + static_cast<long>(b), s.begin() + static_cast<long>(b + bar / 4)));
        lo = std::min(lo, st.rms), hi = std::max(hi, st.rms);
    }
    EXPECT_GT(lo, 0.01f);
    // With the quietest quarter-bar at an RMS of 0.10, the loudest has to exceed 0.11.
    EXPECT_GT(hi, lo * 1.1f);
}

TEST(ClipRecipes, BadNamesAndAliasLoopsYieldNothing) {
    for (const char* bad : {"", "../Configurations/Catalogue", "Audio/Music", "No Such Clip", "DoesNotExist"})
        EXPECT_FALSE(ClipBank::LoadRecipe(bad).has_value()) << bad;
    EXPECT_EQ(ClipBank::Get("DoesNotExist"), nullptr);
}
