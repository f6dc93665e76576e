/*
 * Gives the side-order products their numbers and turns a value back into text. The underlying
 * type is int32_t, so a value cast from any 32-bit number is well defined even when no enumerator
 * has it, and ToString copes with both cases. The strings are the enumerators' own spelling, not
 * translated text.
 */
#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class SideOrderTypes : int32_t {
    None = 0,
    Water = 1,
    Cola = 2,
    LemonPop = 3,
    Fantastic = 4,
    Fries = 5,
    Burger = 6,
    ColdCan = 7,
    CreamShake = 8,
    HotSauce = 9,
    Ranch = 10,
    SweetChilli = 11,
    Donut = 12,
    LemonDrink = 13,
    MonsterDrink = 14,
    Wrap = 15,
    ColdCoffee = 16,
    FriedChicken = 17,
    RedBull = 18,
    Waffles = 19,
    BobaTea = 20,
    Nuggets = 21,
    Wings = 22,
    IceCream = 23,
    MilkShake = 24,
    // A new product takes an unused number, such as 26, and needs its own case in ToString, or it
    // would come out as "26".
    Muffins = 25
};

// The value's name, or its number when it has none.
inline std::string ToString(SideOrderTypes v) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a missing one here.
    switch (v) {
    case SideOrderTypes::None:
        return "None";
    case SideOrderTypes::Water:
        return "Water";
    case SideOrderTypes::Cola:
        return "Cola";
    case SideOrderTypes::LemonPop:
        return "LemonPop";
    case SideOrderTypes::Fantastic:
        return "Fantastic";
    case SideOrderTypes::Fries:
        return "Fries";
    case SideOrderTypes::Burger:
        return "Burger";
    case SideOrderTypes::ColdCan:
        return "ColdCan";
    case SideOrderTypes::CreamShake:
        return "CreamShake";
    case SideOrderTypes::HotSauce:
        return "HotSauce";
    case SideOrderTypes::Ranch:
        return "Ranch";
    case SideOrderTypes::SweetChilli:
        return "SweetChilli";
    case SideOrderTypes::Donut:
        return "Donut";
    case SideOrderTypes::LemonDrink:
        return "LemonDrink";
    case SideOrderTypes::MonsterDrink:
        return "MonsterDrink";
    case SideOrderTypes::Wrap:
        return "Wrap";
    case SideOrderTypes::ColdCoffee:
        return "ColdCoffee";
    case SideOrderTypes::FriedChicken:
        return "FriedChicken";
    case SideOrderTypes::RedBull:
        return "RedBull";
    case SideOrderTypes::Waffles:
        return "Waffles";
    case SideOrderTypes::BobaTea:
        return "BobaTea";
    case SideOrderTypes::Nuggets:
        return "Nuggets";
    case SideOrderTypes::Wings:
        return "Wings";
    case SideOrderTypes::IceCream:
        return "IceCream";
    case SideOrderTypes::MilkShake:
        return "MilkShake";
    case SideOrderTypes::Muffins:
        return "Muffins";
    }
    // Reached by numbers without an enumerator: 30 gives "30". The cast is needed because an enum
    // class does not convert to an integer by itself.
    return std::to_string(static_cast<int32_t>(v));
}
