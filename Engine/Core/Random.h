#pragma once
#include "Engine/Core/Math.h"
#include <cstdint>

namespace engine {

// The game's one seeded generator (PCG32, XSH-RR output). Ranges are mapped from raw bits here,
// never through std:: distributions, so a seed gives the same sequence on every standard library.
class Random {
public:
    // Seeds the generator (the --seed value); the stream is fixed.
    static void InitState(uint64_t seed);
    // Full generator state, to save and restore a sequence.
    struct State {
        uint64_t state = 0;
        uint64_t inc = 0;
    };
    static State state();
    static void setState(const State& s);

    static uint32_t NextUInt();
    // [min, max); min when max <= min. Unbiased.
    static int Range(int min, int max);
    // [min, max] inclusive; min when either bound is not finite.
    static float Range(float min, float max);
    // [0, 1] inclusive.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
};

} // namespace engine
