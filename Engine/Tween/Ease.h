#pragma once
#include <functional>

namespace engine {

// Easing curves for tweens (the Penner set). Tweens default to OutQuad.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A curve from progress in [0, 1] to eased progress (may overshoot, e.g. Back and Elastic).
using EaseCurve = std::function<float(float)>;

namespace easing {
// Eased progress; exactly 0 at t <= 0 and exactly 1 at t >= 1.
float Evaluate(Ease ease, float t);
} // namespace easing

} // namespace engine
