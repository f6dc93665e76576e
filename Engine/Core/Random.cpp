/*
 * A PCG32 generator whose state lives in the current EngineContext. Every result is derived from
 * NextUInt, so all calls share one sequence and an extra draw anywhere shifts the later values.
 * Integer ranges and the circle and sphere samplers reject some draws, so they consume a varying
 * number.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/EngineSubsystems.h"
#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 54; // fixed stream; the reference demo uses the same one

struct Slot : EngineContext::Subsystem {
    Random::State state = [] {
        Random::State init;
        init.inc = (kStream << 1u) | 1u;
        init.state = 0x853c49e6748fea9bULL;
        return init;
    }();
};
Random::State& Rng() {
    return EngineContext::Current().get<Slot>(EngineContext::Slot::Random).state;
}
} // namespace

void Random::InitState(uint64_t seed) {
    auto& s = Rng();
    s.state = 0;
    s.inc = (kStream << 1u) | 1u;
    // With state 0 this step leaves just the increment, 109, in state; the seed is added to that
    // and a second step mixes it in. Another order would give different sequences for the same
    // seeds.
    NextUInt();
    s.state += seed;
    NextUInt();
}

Random::State Random::state() {
    return Rng();
}

void Random::setState(const State& st) {
    Rng() = st;
    Rng().inc |= 1u; // the increment must stay odd
}

uint32_t Random::NextUInt() {
    auto& s = Rng();
    const uint64_t old = s.state;
    s.state = old * kMultiplier + s.inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top 5 bits of the old state, 0 to 31; the mask turns the left shift by
    // 32 at rot 0, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the low values that would make the modulo uneven.
    const uint32_t threshold = (0u - span) % span;
    // For a span of 10 the threshold is 6: dropping 0 to 5 leaves 4294967290 values, exactly
    // 429496729 for each result.
    uint32_t r = NextUInt();
    while (r < threshold)
        r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    // A non-finite min gives 0, a non-finite max gives min, and neither case uses up a draw.
    if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.f;
    const double t = static_cast<double>(NextUInt()) / 4294967295.0;
    const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return static_cast<float>(v);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        if (x * x + y * y <= 1.f) return {x, y};
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Points within about 0.001 of the centre are redrawn, since at length 0 the division
        // would give NaN.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

namespace detail {
SubsystemPtr MakeRandomState() {
    return std::make_unique<Slot>();
}
} // namespace detail

} // namespace engine
