#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class LicenseType : int32_t {
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8
};

// The value's name, or its number when it has none.
inline std::string ToString(LicenseType v) {
    switch (v) {
    case LicenseType::One:
        return "One";
    case LicenseType::Two:
        return "Two";
    case LicenseType::Three:
        return "Three";
    case LicenseType::Four:
        return "Four";
    case LicenseType::Five:
        return "Five";
    case LicenseType::Six:
        return "Six";
    case LicenseType::Seven:
        return "Seven";
    case LicenseType::Eight:
        return "Eight";
    }
    return std::to_string(static_cast<int32_t>(v));
}
