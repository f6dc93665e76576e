#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class IngredientTypes : int32_t {
    None = 0,
    Dough = 1,
    TomatoSauce = 2,
    Pepperoni = 3,
    MozzarellaCheese = 4,
    BasilLeaves = 5,
    OliveOil = 6,
    Bresaola = 7,
    ParmesanCheese = 8,
    Sausage = 9,
    Tomatoes = 10,
    Yeast = 11,
    Cornmeal = 12,
    Salt = 13,
    SimpleCheese = 14,
    Anchovies = 15,
    GarlicFresh = 16,
    Oregano = 17
};

// The value's name, or its number when it has none.
inline std::string ToString(IngredientTypes v) {
    switch (v) {
    case IngredientTypes::None:
        return "None";
    case IngredientTypes::Dough:
        return "Dough";
    case IngredientTypes::TomatoSauce:
        return "TomatoSauce";
    case IngredientTypes::Pepperoni:
        return "Pepperoni";
    case IngredientTypes::MozzarellaCheese:
        return "MozzarellaCheese";
    case IngredientTypes::BasilLeaves:
        return "BasilLeaves";
    case IngredientTypes::OliveOil:
        return "OliveOil";
    case IngredientTypes::Bresaola:
        return "Bresaola";
    case IngredientTypes::ParmesanCheese:
        return "ParmesanCheese";
    case IngredientTypes::Sausage:
        return "Sausage";
    case IngredientTypes::Tomatoes:
        return "Tomatoes";
    case IngredientTypes::Yeast:
        return "Yeast";
    case IngredientTypes::Cornmeal:
        return "Cornmeal";
    case IngredientTypes::Salt:
        return "Salt";
    case IngredientTypes::SimpleCheese:
        return "SimpleCheese";
    case IngredientTypes::Anchovies:
        return "Anchovies";
    case IngredientTypes::GarlicFresh:
        return "GarlicFresh";
    case IngredientTypes::Oregano:
        return "Oregano";
    }
    return std::to_string(static_cast<int32_t>(v));
}
