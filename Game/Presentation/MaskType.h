/*
 * Defines the mask shapes and their text form; a value outside the three prints as its number, 7
 * as "7".
 */
#pragma once
#include <string>

// Cut-out shape of the spotlight mask.
enum class MaskType : int { Square = 0, RoundSquare = 1, Circle = 2 };

inline std::string ToString(MaskType t) {
    switch (t) {
    case MaskType::Square:
        return "Square";
    case MaskType::RoundSquare:
        return "RoundSquare";
    case MaskType::Circle:
        return "Circle";
    }
    return std::to_string(static_cast<int>(t));
}
