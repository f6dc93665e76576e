#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class FurnitureAccessType : int32_t { moveableStorage = 0, moveableStorage_Customers = 1 };

// The value's name, or its number when it has none.
inline std::string ToString(FurnitureAccessType v) {
    switch (v) {
    case FurnitureAccessType::moveableStorage:
        return "moveableStorage";
    case FurnitureAccessType::moveableStorage_Customers:
        return "moveableStorage_Customers";
    }
    return std::to_string(static_cast<int32_t>(v));
}
