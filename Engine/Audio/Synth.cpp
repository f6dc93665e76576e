/*
 * Turns a recipe into mono samples by mixing the notes of its layers into one float buffer and
 * then treating that buffer as a whole. A note gets its own oscillators and filter, so notes share
 * nothing but the buffer and the work budget. Echo and DC removal run before the peak is measured
 * because both change it, and the limiter comes last so that nothing can push a sample past its
 * ceiling afterwards. VoiceSeconds expands layers with the same helper as Render, so the estimate
 * and the render see the same notes.
 */
#include "Engine/Audio/Synth.h"
#include "Engine/Audio/SynthFilter.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kMinRelease = 0.002f; // avoids a click when a note is cut

struct Event {
    double start;
    float gate;
    float freq;
    float freqEnd; // 0: constant pitch
    float gain;
};

// Flattens a layer into notes with times counted from the start of the clip. An explicit note list
// replaces the repeat settings. The slide is kept as a ratio so that notes of different pitch
// slide by the same interval: with freq 440 and freqEnd 880 the ratio is 2, and a note at 220
// slides to 440.
std::vector<Event> EventsOf(const SynthLayer& l) {
    std::vector<Event> out;
    const float slide = l.freqEnd > 0.f ? l.freqEnd / l.freq : 0.f;
    if (!l.notes.empty()) {
        for (const auto& n : l.notes)
            out.push_back({l.start + n.at, n.length, n.freq, slide > 0.f ? n.freq * slide : 0.f, n.gain});
        return out;
    }
    float f = l.freq, g = 1.f;
    for (int k = 0; k < l.repeat; ++k) {
        out.push_back({l.start + k * static_cast<double>(l.repeatInterval), l.length, f,
                       slide > 0.f ? f * slide : 0.f, g});
        // The factor compounds, so the pitch is held in the audible range: 64 repeats at factor 4
        // would otherwise run far out of it.
        f = std::clamp(f * l.repeatPitch, 20.f, 20000.f);
        g *= l.repeatGain;
    }
    return out;
}

// The level at t seconds into a note whose gate closes at `gate`. Release falls along a squared
// curve from the level reached at that moment, not from sustain, so a note cut during its attack
// does not jump. With attack 0.1 and gate 0.05 the release starts at 0.5 and is at 0.125 halfway
// through. Zero attack or decay never divides, because the comparison before it fails first.
float Envelope(const SynthEnvelopeSpec& e, float t, float gate) {
    auto held = [&](float x) {
        if (x < e.attack) return x / e.attack;
        if (x < e.attack + e.decay) return 1.f - (1.f - e.sustain) * (x - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < gate) return held(t);
    const float r = std::max(e.release, kMinRelease);
    const float x = (t - gate) / r;
    if (x >= 1.f) return 0.f;
    return held(gate) * (1.f - x) * (1.f - x);
}

// Correction that rounds off a jump at the phase wrap, where t is the phase and dt its step per
// sample. It is nonzero only within one step of the wrap. For a saw at t = 0 the raw value -1
// minus the correction -1 gives 0, the middle of the jump, which reduces aliasing.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Xorshift generator; a zero state would yield zero for ever, so the oscillator replaces a zero
// seed.
uint32_t NextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// One oscillator's running state.
struct Oscillator {
    SynthWave wave;
    float duty;
    std::vector<std::pair<float, float>> partials;
    // Partials keep separate phases because a ratio need not be whole, so its phase cannot be
    // derived from the wrapped main one.
    std::vector<double> phases;
    double phase = 0;
    uint32_t rng;
    float b0 = 0, b1 = 0, b2 = 0; // pink noise state

    Oscillator(const SynthLayer& l, uint32_t seed)
        : wave(l.wave), duty(l.duty), partials(l.partials), rng(seed) {
        if (rng == 0) rng = 0x9e3779b9u;
        phases.assign(partials.size(), 0.0);
    }

    // Gives the sample at the current phase and then advances, so a note starts at phase 0. The
    // frequency may change from call to call without a break in the wave, since only the step
    // depends on it.
    float Next(float freq, float rate) {
        const float dt = freq / rate;
        float v = 0.f;
        const float t = static_cast<float>(phase);
        switch (wave) {
        case SynthWave::Sine:
            if (partials.empty()) {
                v = std::sin(kTwoPi * t);
            } else {
                for (size_t i = 0; i < partials.size(); ++i) {
                    const float pf = freq * partials[i].first;
                    // A partial too close to Nyquist is left silent instead of aliasing, but its
                    // phase still moves on, so it stays in step if a slide brings it back into
                    // range.
                    if (pf < rate * 0.45f)
                        v += partials[i].second * std::sin(kTwoPi * static_cast<float>(phases[i]));
                    phases[i] += pf / rate;
                    phases[i] -= std::floor(phases[i]);
                }
            }
            break;
        case SynthWave::Square: {
            v = t < duty ? 1.f : -1.f;
            v += PolyBlep(t, dt);
            // The square has a second jump at t = duty. Shifting the phase puts that jump at 0,
            // where PolyBlep expects it: with duty 0.25, t = 0.25 becomes 1.0 and wraps to 0. The
            // sign is reversed because this edge falls.
            float t2 = t + 1.f - duty;
            t2 -= std::floor(t2);
            v -= PolyBlep(t2, dt);
            break;
        }
        case SynthWave::Saw:
            v = 2.f * t - 1.f - PolyBlep(t, dt);
            break;
        case SynthWave::Triangle:
            // Runs from -1 at phase 0 to 1 at 0.5 and back; there is no jump, so no correction is
            // needed.
            v = 1.f - 4.f * std::abs(t - 0.5f);
            break;
        case SynthWave::Noise:
            v = static_cast<float>(NextRandom(rng)) / 2147483648.f - 1.f;
            break;
        case SynthWave::PinkNoise: {
            const float w = static_cast<float>(NextRandom(rng)) / 2147483648.f - 1.f;
            // Three smoothers with different memory lengths are summed, so low frequencies
            // outweigh high ones. Their state must survive between calls.
            b0 = 0.99765f * b0 + w * 0.0990460f;
            b1 = 0.96300f * b1 + w * 0.2965164f;
            b2 = 0.57000f * b2 + w * 1.0526913f;
            v = (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
            break;
        }
        }
        phase += dt;
        // Keeps the phase in [0, 1), which PolyBlep relies on and which stops precision from
        // fading over long notes.
        phase -= std::floor(phase);
        return v;
    }
};

// Runs a recursive pass; a looping clip is passed over twice so its state wraps around seamlessly.
template <class F> void RecursivePass(std::vector<float>& buf, bool loop, F&& step) {
    if (buf.empty()) return;
    // The first pass discards its output and leaves the buffer alone. Only the state captured by
    // `step` changes, so the second pass begins as if the clip had just ended.
    if (loop)
        for (float x : buf)
            (void)step(x);
    for (float& x : buf)
        x = step(x);
}

// One counter per thread, so counting needs no lock.
thread_local long long tRenders = 0;

} // namespace

long long Synth::rendersOnThisThread() {
    return tRenders;
}

std::vector<float> Synth::Render(const SynthRecipe& recipe, int sampleRate, const std::atomic<bool>* cancel) {
    ++tRenders;
    const int rateI = std::clamp(sampleRate, 8000, 192000);
    const float rate = static_cast<float>(rateI);
    const size_t total = std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.duration * rate)));
    std::vector<float> buf(total, 0.f);
    // Counted in oscillator samples, so the same recipe meets the same limit, in seconds, at
    // different rates.
    double budget = static_cast<double>(kMaxVoiceSeconds) * rate;
    bool overBudget = false;

    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        const SynthLayer& l = recipe.layers[li];
        const auto events = EventsOf(l);
        for (size_t ei = 0; ei < events.size(); ++ei) {
            // An empty result means cancelled, as a finished render holds at least one sample.
            // Relaxed order is enough because no other data is read on the strength of the flag.
            if (cancel && cancel->load(std::memory_order_relaxed)) return {};
            const Event& ev = events[ei];
            const float span = ev.gate + std::max(l.envelope.release, kMinRelease);
            size_t count = static_cast<size_t>(span * rate);
            const auto first = static_cast<size_t>(std::llround(ev.start * rate));
            // A one-shot clip cuts notes at its end, and the first test keeps total - first from
            // wrapping below zero. A loop keeps the full count: with total 44100, first 40000 and
            // count 10000, the last 5900 samples land at the start.
            if (!recipe.loop) count = first >= total ? 0 : std::min(count, total - first);
            const double cost = static_cast<double>(count) * (1.0 + static_cast<double>(l.partials.size()));
            // Skips just this note; a cheaper one later may still fit in what is left.
            if (cost > budget) {
                overBudget = true;
                continue;
            }
            budget -= cost;
            // Mixes layer and note index into the seed so that noise differs between notes yet
            // comes out the same on every render.
            const uint32_t seed = l.seed * 2654435761u + static_cast<uint32_t>(ei * 40503u + li);
            Oscillator osc(l, seed), osc2(l, seed + 7);
            // 1200 cents make an octave, so 12 cents give a factor of about 1.007.
            const float detune = std::pow(2.f, l.detuneCents / 1200.f);
            SynthFilter filter(l.filter.type, rate);
            filter.Set(l.filter.freq, l.filter.q);
            const bool sweep = filter.active() && l.filter.freqEnd > 0.f;
            for (size_t i = 0; i < count; ++i) {
                const float t = static_cast<float>(i) / rate;
                float f = ev.freq;
                if (ev.freqEnd > 0.f) {
                    // Progress stops at 1 when the gate closes, so the release holds the final
                    // pitch. Halfway from 200 to 800 Hz the linear glide is at 500 and the
                    // exponential one at 400.
                    const float p = std::min(t / std::max(ev.gate, 1e-4f), 1.f);
                    f = l.glide == SynthGlide::Linear ? ev.freq + (ev.freqEnd - ev.freq) * p
                                                      : ev.freq * std::pow(ev.freqEnd / ev.freq, p);
                }
                if (l.vibratoDepth > 0.f && l.vibratoRate > 0.f)
                    f *= std::pow(2.f, l.vibratoDepth / 12.f * std::sin(kTwoPi * l.vibratoRate * t));
                // Staying below half the rate also keeps the two zones of PolyBlep from
                // overlapping.
                f = std::clamp(f, 1.f, rate * 0.49f);
                float v = osc.Next(f, rate);
                if (l.detuneCents > 0.f) v = 0.5f * (v + osc2.Next(std::min(f * detune, rate * 0.49f), rate));
                // Coefficients cost trigonometry, so a sweep updates them every 16 samples. Unlike
                // the pitch slide, it runs over the release too.
                if (sweep && (i & 15) == 0)
                    filter.Set(l.filter.freq * std::pow(l.filter.freqEnd / l.filter.freq, t / span),
                               l.filter.q);
                v = filter.Process(v);
                // The modulo matters for loops, where tails are added onto the start, several
                // times round if a note outlasts the clip.
                const size_t at = (first + i) % total;
                buf[at] += v * Envelope(l.envelope, t, ev.gate) * l.gain * ev.gain;
            }
        }
    }
    if (overBudget) Debug::LogWarning("Sound recipe exceeds its work budget; some notes were left out");

    if (recipe.echo.delay > 0.f && recipe.echo.mix > 0.f) {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(recipe.echo.delay * rate));
        std::vector<float> line(d, 0.f);
        size_t pos = 0;
        const float fb = recipe.echo.feedback, mix = recipe.echo.mix;
        RecursivePass(buf, recipe.loop, [&](float x) {
            // The ring slot holds what was stored d samples ago, so it must be read before it is
            // overwritten. With mix and feedback both 0.5, a click returns at 0.5, then 0.25, then
            // 0.125.
            const float delayed = line[pos];
            line[pos] = x + fb * delayed;
            pos = (pos + 1) % d;
            return x + mix * delayed;
        });
    }
    // DC blocker: noise and uneven square waves leave an offset.
    float x1 = 0.f, y1 = 0.f;
    // Just below 1, so a constant input decays slowly to zero while audible content passes almost
    // unchanged.
    const float r = 1.f - 20.f / rate;
    RecursivePass(buf, recipe.loop, [&](float x) {
        const float y = x - x1 + r * y1;
        x1 = x, y1 = y;
        return y;
    });

    float peak = 0.f;
    for (float x : buf)
        peak = std::max(peak, std::abs(x));
    // The threshold keeps a silent clip from being divided by zero.
    if (recipe.normalize && peak > 1e-6f)
        for (float& x : buf)
            x *= recipe.peak / peak;
    // Soft limiter above -1 dB: never reaches full scale.
    constexpr float th = 0.89f;
    // The curve meets the straight part at the threshold with the same slope, so there is no
    // audible corner; an input of 1.2 comes out near 0.998. Non-finite samples become silence.
    for (float& x : buf) {
        const float a = std::abs(x);
        if (!std::isfinite(a))
            x = 0.f;
        else if (a > th)
            x = std::copysign(th + (0.999f - th) * std::tanh((a - th) / (0.999f - th)), x);
    }
    return buf;
}

// Mirrors the cost formula in Render, in seconds instead of samples, and must change together with
// it. A note of 0.5 s with 0.1 s release and three partials counts as 0.6 * 4 = 2.4.
double Synth::VoiceSeconds(const SynthRecipe& recipe) {
    double total = 0;
    for (const auto& l : recipe.layers)
        for (const auto& ev : EventsOf(l)) {
            double span = ev.gate + std::max(l.envelope.release, kMinRelease);
            if (!recipe.loop) span = std::clamp(static_cast<double>(recipe.duration) - ev.start, 0.0, span);
            total += span * (1.0 + static_cast<double>(l.partials.size()));
        }
    return total;
}

// Scaling by 32767 keeps the range symmetric: -1 becomes -32767, and 1 does not overflow.
std::vector<int16_t> Synth::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return out;
}

} // namespace engine
