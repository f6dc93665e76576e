#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

enum class SynthWave { Sine, Square, Saw, Triangle, Noise, PinkNoise };
enum class SynthGlide { Exponential, Linear };
enum class SynthFilterType { None, LowPass, HighPass, BandPass };

struct SynthEnvelopeSpec {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
};

struct SynthFilterSpec {
    SynthFilterType type = SynthFilterType::None;
    float freq = 1000.f;
    float freqEnd = 0.f; // 0: no sweep
    float q = 0.707f;
};

struct SynthNote {
    float at = 0.f;      // seconds after the layer's start
    float length = 0.2f; // gate time; the release follows
    float freq = 440.f;
    float gain = 1.f;
};

// One sound-producing part of a recipe: an oscillator (or noise) shaped by an envelope and a filter,
// played once, repeated, or as a list of notes.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float start = 0.f;
    float length = 0.1f;
    float freq = 440.f;
    float freqEnd = 0.f; // 0: no slide; a slide runs across the gate time
    SynthGlide glide = SynthGlide::Exponential;
    float duty = 0.5f; // square only
    float gain = 0.5f;
    float detuneCents = 0.f;  // adds a second, detuned oscillator
    float vibratoRate = 0.f;  // Hz
    float vibratoDepth = 0.f; // semitones
    SynthEnvelopeSpec envelope;
    SynthFilterSpec filter;
    std::vector<std::pair<float, float>> partials; // sine only: (frequency ratio, amplitude)
    int repeat = 1;
    float repeatInterval = 0.1f;
    float repeatPitch = 1.f; // frequency factor per repeat
    float repeatGain = 1.f;  // gain factor per repeat
    std::vector<SynthNote> notes;
    uint32_t seed = 1;
};

struct SynthEcho {
    float delay = 0.f; // seconds; 0: no echo
    float feedback = 0.f;
    float mix = 0.f;
};

// A sound described as data. Built from untrusted JSON: every value is bounded.
struct SynthRecipe {
    static constexpr float kMaxDuration = 30.f;
    static constexpr size_t kMaxLayers = 32;
    static constexpr size_t kMaxNotes = 512;
    static constexpr int kMaxRepeat = 64;
    static constexpr size_t kMaxPartials = 16;

    float duration = 0.5f;
    float peak = 0.8f; // normalisation target, full scale = 1
    bool normalize = true;
    bool loop = false; // tails wrap to the start so the clip loops seamlessly
    SynthEcho echo;
    std::vector<SynthLayer> layers;
    std::string alias; // when set, the clip is the named recipe instead

    // Missing or malformed fields keep their defaults; numbers are clamped to sane ranges.
    static SynthRecipe FromJson(const nlohmann::json& j);
};

// "A4" -> 440, "C#3", "Bb2"; 0 when the name is not a note.
float NoteFrequency(const std::string& name);

} // namespace engine
