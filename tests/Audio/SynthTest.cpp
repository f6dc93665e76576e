/*
 * Follows the path from JSON to sound: SynthRecipe::FromJson turns loose JSON into a bounded
 * recipe, Synth::Render turns that into float samples at a given rate, and ToPcm16 turns floats
 * into 16-bit integers. The output is only a vector of samples, so it is judged by peak, RMS over
 * a window, sign changes or equality. The rendering tests build their recipes through FromJson, so
 * its defaults and limits take part in them too.
 */
#include "Engine/Audio/Synth.h"
#include "Engine/Audio/SynthRecipe.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Synth;
using engine::SynthRecipe;
using nlohmann::json;

namespace {

float Peak(const std::vector<float>& s) {
    float p = 0.f;
    for (float x : s)
        p = std::max(p, std::abs(x));
    return p;
}

// Level of the samples in [from, to). The default end is clamped to the clip's size and so covers
// all of it; a window starting at or past the end gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.f;
}

} // namespace

TEST(SynthRecipe, NoteNames) {
    const std::pair<const char*, float> cases[] = {
        {"A4", 440.f}, {"A3", 220.f}, {"C4", 261.63f}, {"C#4", 277.18f}, {"Db4", 277.18f}, {"Bb2", 116.54f},
        {"H4", 0.f},   {"A", 0.f},    {"A44", 0.f},    {"", 0.f},        {"C#x", 0.f},
    };
    for (auto [name, hz] : cases)
        EXPECT_NEAR(engine::NoteFrequency(name), hz, 0.02f) << name;
}

// Content is untrusted: whatever it says, the recipe stays bounded and renders in bounded time.
TEST(SynthRecipe, HostileValuesAreBounded) {
    const json hostile = json::parse(R"({
        "duration": 1e300, "peak": 7, "loop": "yes",
        "echo": {"delay": -5, "feedback": 40, "mix": "NaN"},
        "layers": [
          {"wave": "laser", "start": -3, "length": 1e9, "freq": -100, "freqEnd": 1e12, "gain": "Infinity",
           "repeat": -4, "attack": -1, "sustain": 9, "filter": {"type": "lowpass", "freq": 0, "q": -1},
           "partials": [[1e9, 1e9], ["x", 1], [1]], "notes": "many"},
          {"repeat": 1e15, "repeatInterval": 1e-9, "length": 30},
          "not a layer"
        ]})");
    // Two kinds of repair show below. A number out of range is brought back within its limits,
    // while a value of the wrong type falls back: "yes" leaves loop false, "NaN" gives an echo mix
    // of 0 and "Infinity" a gain of 0.5.
    SynthRecipe r = SynthRecipe::FromJson(hostile);
    EXPECT_LE(r.duration, SynthRecipe::kMaxDuration);
    EXPECT_LE(r.peak, 0.95f);
    EXPECT_FALSE(r.loop);
    EXPECT_EQ(r.echo.delay, 0.f);
    EXPECT_LE(r.echo.feedback, 0.9f);
    EXPECT_EQ(r.echo.mix, 0.f);
    // The third entry is a string, not an object, so it is dropped.
    ASSERT_EQ(r.layers.size(), 2u);
    const auto& a = r.layers[0];
    EXPECT_EQ(a.start, 0.f);
    EXPECT_LE(a.length, SynthRecipe::kMaxDuration);
    EXPECT_GE(a.freq, 20.f);
    EXPECT_LE(a.freqEnd, 20000.f);
    EXPECT_EQ(a.gain, 0.5f);
    EXPECT_EQ(a.repeat, 1);
    EXPECT_EQ(a.envelope.attack, 0.f);
    EXPECT_LE(a.envelope.sustain, 1.f);
    EXPECT_GT(a.filter.q, 0.f);
    // Only [1e9, 1e9] is a pair of numbers; ["x", 1] and [1] are dropped. The survivor's values
    // are then cut to at most 32 and 1.
    ASSERT_EQ(a.partials.size(), 1u);
    EXPECT_LE(a.partials[0].first, 32.f);
    EXPECT_LE(a.partials[0].second, 1.f);
    EXPECT_EQ(r.layers[1].repeat, SynthRecipe::kMaxRepeat);

    const auto samples = Synth::Render(r, 8000);
    EXPECT_EQ(samples.size(), static_cast<size_t>(SynthRecipe::kMaxDuration * 8000));
    EXPECT_LT(Peak(samples), 1.f);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float x) { return std::isfinite(x); }));
}

TEST(SynthRecipe, CountsAreCapped) {
    json many = json::object();
    many["layers"] = json::array();
    for (int i = 0; i < 100; ++i)
        many["layers"].push_back({{"notes", json::array()}});
    for (int i = 0; i < 2000; ++i)
        many["layers"][0]["notes"].push_back({{"at", 0}, {"length", 0.01}});
    const SynthRecipe r = SynthRecipe::FromJson(many);
    EXPECT_EQ(r.layers.size(), SynthRecipe::kMaxLayers);
    EXPECT_EQ(r.layers[0].notes.size(), SynthRecipe::kMaxNotes);
    EXPECT_EQ(SynthRecipe::FromJson(json::array()).layers.size(), 0u);
}

TEST(SynthRecipe, DurationDefaultsToTheLastSoundingNote) {
    const auto r = SynthRecipe::FromJson(json::parse(
        R"({"layers": [{"start": 0.2, "release": 0.1, "notes": [{"at": 0.1, "length": 0.3}, {"at": 0.5, "length": 0.25}]}]})"));
    // The layer starts at 0.2, its last note ends at 0.5 + 0.25 = 0.75 after that, and the release
    // adds 0.1, which makes 1.05 s.
    EXPECT_NEAR(r.duration, 0.2f + 0.75f + 0.1f, 1e-4f);
}

TEST(Synth, NormalisesToThePeakWithoutClipping) {
    // Ten loud layers summed would clip; normalisation brings the peak to the target.
    json j = {{"duration", 0.3}, {"peak", 0.8}, {"layers", json::array()}};
    for (int i = 0; i < 10; ++i)
        j["layers"].push_back({{"wave", "square"}, {"freq", 200 + 30 * i}, {"gain", 4}, {"length", 0.25}});
    const auto s = Synth::Render(SynthRecipe::FromJson(j), 22050);
    EXPECT_NEAR(Peak(s), 0.8f, 0.01f);

    // Without normalisation the limiter keeps it below full scale.
    j["normalize"] = false;
    const auto raw = Synth::Render(SynthRecipe::FromJson(j), 22050);
    EXPECT_LT(Peak(raw), 1.f);
    EXPECT_GT(Peak(raw), 0.89f);
}

TEST(Synth, FiltersShapeTheSpectrum) {
    // A 5 kHz tone through a 500 Hz low-pass loses most of its level; through a high-pass it keeps it.
    auto level = [](const char* type) {
        // Normalisation is off because it would lift the filtered tone back to the target peak and
        // hide the loss.
        json j = {{"duration", 0.2},
                  {"normalize", false},
                  {"layers",
                   {{{"freq", 5000},
                     {"gain", 0.5},
                     {"length", 0.2},
                     {"attack", 0},
                     {"sustain", 1},
                     {"filter", {{"type", type}, {"freq", 500}}}}}}};
        const auto s = Synth::Render(SynthRecipe::FromJson(j), 44100);
        // Skips the first 2000 samples, about 45 ms, so that the filter's settling does not count,
        // and stops short of the clip's end at 8820.
        return Rms(s, 2000, 8000);
    };
    const float open = level("none"), low = level("lowpass"), high = level("highpass");
    EXPECT_LT(low, open * 0.05f);
    EXPECT_GT(high, open * 0.9f);
}

TEST(Synth, PitchSlideReachesItsEndFrequency) {
    // Count zero crossings in the first and last 50 ms of a 440 -> 880 Hz slide.
    json j = {{"duration", 0.5},
              {"layers",
               {{{"freq", 440},
                 {"freqEnd", 880},
                 {"length", 0.5},
                 {"attack", 0},
                 {"sustain", 1},
                 {"release", 0}}}}};
    const auto s = Synth::Render(SynthRecipe::FromJson(j), 44100);
    auto crossings = [&](size_t from, size_t n) {
        int c = 0;
        for (size_t i = from + 1; i < from + n; ++i)
            c += (s[i - 1] < 0.f) != (s[i] < 0.f);
        return c;
    };
    // 2205 samples are 50 ms at 44100 Hz. A tone crosses zero twice per cycle, so 45 crossings / 2
    // / 0.05 s reads as 450 Hz.
    const size_t n = 2205;
    // The pitch moves within each window, so the first expects a little more than 440 and the last
    // a little less than 880. One crossing more or less shifts the result by 10 Hz, hence the wide
    // tolerances.
    EXPECT_NEAR(crossings(0, n) / 2.0 / 0.05, 450, 30);
    EXPECT_NEAR(crossings(s.size() - n - 200, n) / 2.0 / 0.05, 860, 40);
}

TEST(Synth, LoopingRecipeWrapsItsTail) {
    // A note that rings past the end of a looping clip continues at its start, so the loop has no gap.
    json j = {
        {"duration", 1.0},
        {"loop", true},
        {"layers", {{{"start", 0.7}, {"length", 0.5}, {"attack", 0}, {"sustain", 1}, {"release", 0.05}}}}};
    const auto looped = Synth::Render(SynthRecipe::FromJson(j), 22050);
    j["loop"] = false;
    const auto cut = Synth::Render(SynthRecipe::FromJson(j), 22050);
    // The note runs from 0.7 to 1.2 s in a 1 s clip, so at least 0.2 s wraps round. The first 2000
    // samples, about 91 ms, lie inside that stretch.
    EXPECT_GT(Rms(looped, 0, 2000), 0.1f);
    EXPECT_LT(Rms(cut, 0, 2000), 1e-4f);
}

TEST(Synth, RenderIsDeterministic) {
    const auto r = SynthRecipe::FromJson(json::parse(
        R"({"duration": 0.2, "layers": [{"wave": "noise", "length": 0.2}, {"wave": "pink", "length": 0.2, "seed": 9}]})"));
    // The vectors are compared sample by sample, so both noise layers must start from the same
    // state in each render, with or without a seed given.
    EXPECT_EQ(Synth::Render(r, 22050), Synth::Render(r, 22050));
}

// Shutting the sound workers down does not wait for a long render to finish.
TEST(Synth, ACancelledRenderStopsWithNoSamples) {
    const auto r =
        SynthRecipe::FromJson(json::parse(R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440}]})"));
    std::atomic<bool> cancel{false};
    EXPECT_FALSE(Synth::Render(r, 22050, &cancel).empty());
    cancel = true;
    EXPECT_TRUE(Synth::Render(r, 22050, &cancel).empty());
}

TEST(Synth, ToPcm16ClampsAndScales) {
    const auto pcm = Synth::ToPcm16({0.f, 1.f, -1.f, 2.f, -3.f, 0.5f});
    // The scale is 32767 on both sides, so -1 becomes -32767 rather than -32768, and 0.5 gives
    // 16383.5, which rounds to 16384.
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}
