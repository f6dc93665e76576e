#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class StoragePosition : int32_t { Top = 0, Middle = 1, Bottom = 2, Feet = 3 };

// The value's name, or its number when it has none.
inline std::string ToString(StoragePosition v) {
    switch (v) {
    case StoragePosition::Top:
        return "Top";
    case StoragePosition::Middle:
        return "Middle";
    case StoragePosition::Bottom:
        return "Bottom";
    case StoragePosition::Feet:
        return "Feet";
    }
    return std::to_string(static_cast<int32_t>(v));
}
