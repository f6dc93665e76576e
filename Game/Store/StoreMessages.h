#pragma once
#include "Game/Presentation/Language.h"
#include <string>

// Texts the store shows. They follow EconomyData.CurrentLanguage; a value outside the
// table gets the Italian text.
class StoreMessages {
public:
    static std::string NotEnoughCash();
    static std::string NotEnoughEnergy();
    static std::string AddedToCart();
    static std::string BoxEmpty();
    // For one language (tests and previews).
    static std::string NotEnoughCash(int language);
    static std::string NotEnoughEnergy(int language);
    static std::string AddedToCart(int language);
    static std::string BoxEmpty(int language);

    static std::string CartIsEmpty();
    static std::string CartCleared();
    static std::string OrderPlaced();
    static std::string DeliveredInstantly();
};
