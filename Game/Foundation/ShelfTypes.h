#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class ShelfTypes : int32_t { None = 0, Rack = 1, Freezer = 2, Fridge = 3, HeatedRack = 4 };

// The value's name, or its number when it has none.
inline std::string ToString(ShelfTypes v) {
    switch (v) {
    case ShelfTypes::None:
        return "None";
    case ShelfTypes::Rack:
        return "Rack";
    case ShelfTypes::Freezer:
        return "Freezer";
    case ShelfTypes::Fridge:
        return "Fridge";
    case ShelfTypes::HeatedRack:
        return "HeatedRack";
    }
    return std::to_string(static_cast<int32_t>(v));
}
