#pragma once
#include "Engine/Audio/SynthRecipe.h"

namespace engine {

// Biquad low/high/band pass (RBJ cookbook coefficients), transposed direct form II.
class SynthFilter {
public:
    SynthFilter() = default;
    SynthFilter(SynthFilterType type, float sampleRate) : type_(type), rate_(sampleRate) {}
    // Cutoff (or centre) frequency in Hz, kept below Nyquist; q > 0.
    void Set(float freq, float q);
    float Process(float x);
    bool active() const { return type_ != SynthFilterType::None; }

private:
    SynthFilterType type_ = SynthFilterType::None;
    float rate_ = 44100.f;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

} // namespace engine
