#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class StorageLimit : int32_t { Four = 4, Eight = 8, Ten = 10, Twelve = 12 };

// The value's name, or its number when it has none.
inline std::string ToString(StorageLimit v) {
    switch (v) {
    case StorageLimit::Four:
        return "Four";
    case StorageLimit::Eight:
        return "Eight";
    case StorageLimit::Ten:
        return "Ten";
    case StorageLimit::Twelve:
        return "Twelve";
    }
    return std::to_string(static_cast<int32_t>(v));
}
