#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class EnvironmentItemType : int32_t {
    Rack = 0,
    Oven = 1,
    HeatedShelf = 2,
    Freezer = 3,
    Fridge = 4,
    Box = 5
};

// The value's name, or its number when it has none.
inline std::string ToString(EnvironmentItemType v) {
    switch (v) {
    case EnvironmentItemType::Rack:
        return "Rack";
    case EnvironmentItemType::Oven:
        return "Oven";
    case EnvironmentItemType::HeatedShelf:
        return "HeatedShelf";
    case EnvironmentItemType::Freezer:
        return "Freezer";
    case EnvironmentItemType::Fridge:
        return "Fridge";
    case EnvironmentItemType::Box:
        return "Box";
    }
    return std::to_string(static_cast<int32_t>(v));
}
