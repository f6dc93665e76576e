#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class ItemType : int32_t { Ingredient = 0, Furniture = 1, Pizza = 2, SideOrder = 3, Null = 4 };

// The value's name, or its number when it has none.
inline std::string ToString(ItemType v) {
    switch (v) {
    case ItemType::Ingredient:
        return "Ingredient";
    case ItemType::Furniture:
        return "Furniture";
    case ItemType::Pizza:
        return "Pizza";
    case ItemType::SideOrder:
        return "SideOrder";
    case ItemType::Null:
        return "Null";
    }
    return std::to_string(static_cast<int32_t>(v));
}
