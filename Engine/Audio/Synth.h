#pragma once
#include "Engine/Audio/SynthRecipe.h"
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

// Renders recipes to samples. Deterministic: the same recipe and rate give the same samples.
class Synth {
public:
    // Upper bound on the work of one recipe, in seconds of sound summed over all notes.
    static constexpr float kMaxVoiceSeconds = 600.f;

    // Mono float samples in [-1, 1], exactly duration * sampleRate long.
    // `cancel`, when given and set, ends the render early with no samples (checked between notes).
    static std::vector<float> Render(const SynthRecipe& recipe, int sampleRate,
                                     const std::atomic<bool>* cancel = nullptr);
    // The work a recipe asks for, in the units of kMaxVoiceSeconds; notes past the bound are left out.
    static double VoiceSeconds(const SynthRecipe& recipe);
    // Float samples to 16-bit PCM (values are clamped).
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
    // Renders done by the calling thread so far.
    static long long rendersOnThisThread();
};

} // namespace engine
