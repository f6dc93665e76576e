/*
 * Filters a signal one sample at a time with coefficients worked out from a cutoff and q. Set
 * changes the coefficients but not the stored state, so a sweep can call it in mid-signal without
 * restarting the filter.
 */
#include "Engine/Audio/SynthFilter.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void SynthFilter::Set(float freq, float q) {
    if (type_ == SynthFilterType::None) return;
    const float f = std::clamp(freq, 10.f, rate_ * 0.45f);
    const float w = 2.f * std::numbers::pi_v<float> * f / rate_;
    // The floor on q prevents a division by zero.
    const float cw = std::cos(w), alpha = std::sin(w) / (2.f * std::max(q, 0.05f));
    const float a0 = 1.f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
    case SynthFilterType::LowPass:
        b0 = (1.f - cw) / 2.f, b1 = 1.f - cw, b2 = b0;
        break;
    case SynthFilterType::HighPass:
        b0 = (1.f + cw) / 2.f, b1 = -(1.f + cw), b2 = b0;
        break;
    case SynthFilterType::BandPass:
        b0 = alpha, b1 = 0.f, b2 = -alpha;
        break; // 0 dB peak gain
    case SynthFilterType::None:
        return;
    }
    // Dividing by a0 here spares Process that step.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.f * cw / a0, a2_ = (1.f - alpha) / a0;
}

float SynthFilter::Process(float x) {
    if (type_ == SynthFilterType::None) return x;
    const float y = b0_ * x + z1_;
    // Uses the old z2_, so it must run before z2_ is updated.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

} // namespace engine
