#pragma once
#include <algorithm>

// The 1-to-5 amount picker of a catalogue row.
struct AmountPicker {
    static constexpr int kMin = 1;
    static constexpr int kMax = 5;
    // The new amount after one step; the same amount at a limit.
    static int Step(int amount, int delta) { return std::clamp(amount + delta, kMin, kMax); }
};
