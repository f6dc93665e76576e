/*
 * Numbers the furniture kinds and gives each its text name. The number identifies a kind in saves,
 * while the name also serves as input: CatalogueFields finds a kind by comparing text with
 * ToString for the values 0 to 63. Renaming a returned string therefore stops catalogue entries
 * that use the old name from being recognised, and a value of 64 or more could be given only as a
 * number.
 */
#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class FurnitureType : int32_t {
    // Default of fields that were not read; restoring ovens replaces it with OvenCheese.
    None = 0,
    ChairsSet = 1,
    Freezer = 2,
    Fridge = 3,
    DoubleFridge = 4,
    Rack = 5,
    DoubleRack = 6,
    BakingOven = 7,
    HeatedShelf = 8,
    DoubleHeatedShelf = 9,
    HeatedRack = 10,
    DoubleHeatedRack = 11,
    Fryer = 12,
    Box = 13,
    OvenCheese = 14,
    OvenPepperoni = 15,
    OvenNewYork = 16,
    OvenDeepDish = 17,
    OvenStromboli = 18,
    OvenStuffed = 19,
    OvenTomato = 20,
    OvenApizza = 21
};

// The value's name, or its number when it has none.
inline std::string ToString(FurnitureType v) {
    // There is no default label, so compilers that check enum switches can report a new kind
    // without a case.
    switch (v) {
    case FurnitureType::None:
        return "None";
    case FurnitureType::ChairsSet:
        return "ChairsSet";
    case FurnitureType::Freezer:
        return "Freezer";
    case FurnitureType::Fridge:
        return "Fridge";
    case FurnitureType::DoubleFridge:
        return "DoubleFridge";
    case FurnitureType::Rack:
        return "Rack";
    case FurnitureType::DoubleRack:
        return "DoubleRack";
    case FurnitureType::BakingOven:
        return "BakingOven";
    case FurnitureType::HeatedShelf:
        return "HeatedShelf";
    case FurnitureType::DoubleHeatedShelf:
        return "DoubleHeatedShelf";
    case FurnitureType::HeatedRack:
        return "HeatedRack";
    case FurnitureType::DoubleHeatedRack:
        return "DoubleHeatedRack";
    case FurnitureType::Fryer:
        return "Fryer";
    case FurnitureType::Box:
        return "Box";
    case FurnitureType::OvenCheese:
        return "OvenCheese";
    case FurnitureType::OvenPepperoni:
        return "OvenPepperoni";
    case FurnitureType::OvenNewYork:
        return "OvenNewYork";
    case FurnitureType::OvenDeepDish:
        return "OvenDeepDish";
    case FurnitureType::OvenStromboli:
        return "OvenStromboli";
    case FurnitureType::OvenStuffed:
        return "OvenStuffed";
    case FurnitureType::OvenTomato:
        return "OvenTomato";
    case FurnitureType::OvenApizza:
        return "OvenApizza";
    }
    // A number from a file may match no kind: 40 comes back as "40".
    return std::to_string(static_cast<int32_t>(v));
}
