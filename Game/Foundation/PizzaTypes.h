#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class PizzaTypes : int32_t {
    None = 0,
    CheesePizza = 1,
    Pepperoni = 2,
    NewYorkPizza = 3,
    StromboliPizza = 4,
    ChicagoDeepDishPizza = 5,
    TomatoPie = 6,
    StuffedPizza = 7,
    Apizza = 8
};

// The value's name, or its number when it has none.
inline std::string ToString(PizzaTypes v) {
    switch (v) {
    case PizzaTypes::None:
        return "None";
    case PizzaTypes::CheesePizza:
        return "CheesePizza";
    case PizzaTypes::Pepperoni:
        return "Pepperoni";
    case PizzaTypes::NewYorkPizza:
        return "NewYorkPizza";
    case PizzaTypes::StromboliPizza:
        return "StromboliPizza";
    case PizzaTypes::ChicagoDeepDishPizza:
        return "ChicagoDeepDishPizza";
    case PizzaTypes::TomatoPie:
        return "TomatoPie";
    case PizzaTypes::StuffedPizza:
        return "StuffedPizza";
    case PizzaTypes::Apizza:
        return "Apizza";
    }
    return std::to_string(static_cast<int32_t>(v));
}
