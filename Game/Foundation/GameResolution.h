#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class GameResolution : int32_t { Low = 0, Mid = 1, High = 2 };

// The value's name, or its number when it has none.
inline std::string ToString(GameResolution v) {
    switch (v) {
    case GameResolution::Low:
        return "Low";
    case GameResolution::Mid:
        return "Mid";
    case GameResolution::High:
        return "High";
    }
    return std::to_string(static_cast<int32_t>(v));
}
