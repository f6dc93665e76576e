/*
 * Builds a bounded SynthRecipe from JSON and converts note names to frequencies. FromJson reads
 * the clip-wide fields, hands each layer object to ParseLayer, and works out the duration last,
 * because its default depends on where the layers end. Problems are not reported: a bad value
 * falls back to a default, and list entries of the wrong kind are skipped.
 */
#include "Engine/Audio/SynthRecipe.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Clamps as a double before narrowing, so a huge number cannot overflow the float. The default is
// returned unclamped, so callers can pass one outside the range, such as 0 for "not set".
float Num(const json& j, const char* key, float def, float lo, float hi) {
    double v = 0;
    if (!fields::Read(j, key, v)) return def;
    return static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

// Rounds to nearest, so 2.6 reads as 3, and clamps before the cast, which would be undefined for a
// value that does not fit an int.
int Int(const json& j, const char* key, int def, int lo, int hi) {
    double v = 0;
    if (!fields::Read(j, key, v)) return def;
    return static_cast<int>(std::clamp(std::round(v), static_cast<double>(lo), static_cast<double>(hi)));
}

// `def` doubles as the output, so it keeps the default unless Read writes to it.
bool Flag(const json& j, const char* key, bool def) {
    fields::Read(j, key, def);
    return def;
}

std::string RecipeStr(const json& j, const char* key) {
    std::string s;
    fields::Read(j, key, s);
    return s;
}

constexpr float kMinFreq = 20.f, kMaxFreq = 20000.f;
constexpr float kMaxTime = SynthRecipe::kMaxDuration;

// An unknown or missing name gives a sine; the match is case-sensitive.
SynthWave ParseWave(const std::string& s) {
    if (s == "square") return SynthWave::Square;
    if (s == "saw") return SynthWave::Saw;
    if (s == "triangle") return SynthWave::Triangle;
    if (s == "noise") return SynthWave::Noise;
    if (s == "pink") return SynthWave::PinkNoise;
    return SynthWave::Sine;
}

SynthFilterType ParseFilterType(const std::string& s) {
    if (s == "lowpass") return SynthFilterType::LowPass;
    if (s == "highpass") return SynthFilterType::HighPass;
    if (s == "bandpass") return SynthFilterType::BandPass;
    return SynthFilterType::None;
}

// A frequency given as "freq" (Hz), "note" ("A4") or "midi" (69); `def` when none is usable.
float ParsePitch(const json& j, float def) {
    // The name wins over the other two fields, and one that does not parse falls through to them.
    if (const std::string n = RecipeStr(j, "note"); !n.empty()) {
        if (float f = NoteFrequency(n); f > 0.f) return std::clamp(f, kMinFreq, kMaxFreq);
    }
    if (j.contains("midi")) {
        const float m = Num(j, "midi", 69.f, 0.f, 127.f);
        // Each 12 steps double the frequency: 60 gives about 261.6 Hz. The lowest numbers fall
        // under 20 Hz and are raised to it.
        return std::clamp(440.f * std::pow(2.f, (m - 69.f) / 12.f), kMinFreq, kMaxFreq);
    }
    return Num(j, "freq", def, kMinFreq, kMaxFreq);
}

// A fresh layer supplies the defaults, so changing an initialiser in SynthLayer also changes what
// an absent field means here.
SynthLayer ParseLayer(const json& j) {
    SynthLayer l;
    l.wave = ParseWave(RecipeStr(j, "wave"));
    l.start = Num(j, "start", 0.f, 0.f, kMaxTime);
    l.length = Num(j, "length", l.length, 0.001f, kMaxTime);
    l.freq = ParsePitch(j, l.freq);
    // 0 lies below the clamp range, so an absent field keeps its meaning of no slide.
    if (j.contains("freqEnd")) l.freqEnd = Num(j, "freqEnd", 0.f, kMinFreq, kMaxFreq);
    l.glide = RecipeStr(j, "glide") == "linear" ? SynthGlide::Linear : SynthGlide::Exponential;
    // At 0 or 1 the square would never change sign and would be a constant.
    l.duty = Num(j, "duty", l.duty, 0.05f, 0.95f);
    l.gain = Num(j, "gain", l.gain, 0.f, 4.f);
    l.detuneCents = Num(j, "detune", 0.f, 0.f, 100.f);
    l.vibratoRate = Num(j, "vibratoRate", 0.f, 0.f, 40.f);
    l.vibratoDepth = Num(j, "vibratoDepth", 0.f, 0.f, 12.f);
    l.envelope.attack = Num(j, "attack", l.envelope.attack, 0.f, kMaxTime);
    l.envelope.decay = Num(j, "decay", l.envelope.decay, 0.f, kMaxTime);
    l.envelope.sustain = Num(j, "sustain", l.envelope.sustain, 0.f, 1.f);
    l.envelope.release = Num(j, "release", l.envelope.release, 0.f, kMaxTime);
    if (auto it = j.find("filter"); it != j.end() && it->is_object()) {
        l.filter.type = ParseFilterType(RecipeStr(*it, "type"));
        l.filter.freq = Num(*it, "freq", l.filter.freq, kMinFreq, kMaxFreq);
        if (it->contains("freqEnd")) l.filter.freqEnd = Num(*it, "freqEnd", 0.f, kMinFreq, kMaxFreq);
        l.filter.q = Num(*it, "q", l.filter.q, 0.1f, 20.f);
    }
    if (auto it = j.find("partials"); it != j.end() && it->is_array()) {
        for (const auto& p : *it) {
            // The cap counts accepted pairs, so malformed ones do not use it up.
            if (l.partials.size() >= SynthRecipe::kMaxPartials) break;
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) continue;
            const double r = p[0].get<double>(), a = p[1].get<double>();
            // Clamping would let a NaN through, hence the separate test.
            if (!std::isfinite(r) || !std::isfinite(a)) continue;
            l.partials.emplace_back(static_cast<float>(std::clamp(r, 0.1, 32.0)),
                                    static_cast<float>(std::clamp(a, 0.0, 1.0)));
        }
    }
    // At least 1, so LayerEnd never multiplies the interval by a negative count.
    l.repeat = Int(j, "repeat", 1, 1, SynthRecipe::kMaxRepeat);
    l.repeatInterval = Num(j, "repeatInterval", l.repeatInterval, 0.f, kMaxTime);
    l.repeatPitch = Num(j, "repeatPitch", 1.f, 0.25f, 4.f);
    l.repeatGain = Num(j, "repeatGain", 1.f, 0.f, 2.f);
    l.seed = static_cast<uint32_t>(Int(j, "seed", 1, 1, 1 << 30));
    if (auto it = j.find("notes"); it != j.end() && it->is_array()) {
        for (const auto& n : *it) {
            if (l.notes.size() >= SynthRecipe::kMaxNotes) break;
            if (!n.is_object()) continue;
            SynthNote note;
            note.at = Num(n, "at", 0.f, 0.f, kMaxTime);
            note.length = Num(n, "length", note.length, 0.001f, kMaxTime);
            // Falls back to the layer's pitch, which must therefore be parsed before the notes.
            note.freq = ParsePitch(n, l.freq);
            note.gain = Num(n, "gain", 1.f, 0.f, 4.f);
            l.notes.push_back(note);
        }
    }
    return l;
}

// When the layer's last release ends, in seconds. Start 0.5, length 0.1, three repeats 0.2 apart
// and release 0.05 give 0.5 + 0.1 + 0.4 + 0.05 = 1.05. As in EventsOf, notes replace the repeats;
// they may come in any order, so the latest end is searched for.
float LayerEnd(const SynthLayer& l) {
    float gate = l.length + static_cast<float>(l.repeat - 1) * l.repeatInterval;
    if (!l.notes.empty()) {
        gate = 0.f;
        for (const auto& n : l.notes)
            gate = std::max(gate, n.at + n.length);
    }
    return l.start + gate + l.envelope.release;
}

} // namespace

SynthRecipe SynthRecipe::FromJson(const json& j) {
    SynthRecipe r;
    // Anything but an object gives the default recipe, which has no layers and so renders as
    // silence.
    if (!j.is_object()) return r;
    r.alias = RecipeStr(j, "alias");
    r.peak = Num(j, "peak", r.peak, 0.05f, 0.95f);
    r.normalize = Flag(j, "normalize", true);
    r.loop = Flag(j, "loop", false);
    if (auto it = j.find("echo"); it != j.end() && it->is_object()) {
        r.echo.delay = Num(*it, "delay", 0.f, 0.f, 2.f);
        // Held below 1 so that echoes die away instead of building up.
        r.echo.feedback = Num(*it, "feedback", 0.f, 0.f, 0.9f);
        r.echo.mix = Num(*it, "mix", 0.f, 0.f, 1.f);
    }
    if (auto it = j.find("layers"); it != j.end() && it->is_array()) {
        for (const auto& l : *it) {
            if (r.layers.size() >= kMaxLayers) break;
            if (l.is_object()) r.layers.push_back(ParseLayer(l));
        }
    }
    float end = 0.f;
    for (const auto& l : r.layers)
        end = std::max(end, LayerEnd(l));
    // The computed end is clamped here because Num does not clamp its default; with no layers it
    // becomes 0.01. An explicit duration wins, even if it cuts tails short.
    r.duration = Num(j, "duration", std::clamp(end, 0.01f, kMaxDuration), 0.01f, kMaxDuration);
    return r;
}

// Accepts a letter, an optional # or b, an optional minus and exactly one digit. "C#3" gives
// semitone 1 and octave 3, so number (3 + 1) * 12 + 1 = 49, about 138.6 Hz.
float NoteFrequency(const std::string& name) {
    if (name.size() < 2 || name.size() > 4) return 0.f;
    // Semitones above C, because octave numbers change at C and not at A.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0.f;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semi += 1, ++i;
    else if (name[i] == 'b')
        semi -= 1, ++i;
    if (i >= name.size()) return 0.f;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') negative = true, ++i;
    // The length test comes first, so a name ending in the minus sign is rejected before the digit
    // is read.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0.f;
    octave = (name[i] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semi;
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

} // namespace engine
