#pragma once
#include "Game/Presentation/Language.h"
#include <string>

// Texts the store shows. The four shared toasts follow EconomyData.CurrentLanguage; a value outside the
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

    static constexpr const char* kCartIsEmpty = "Cart is empty!";
    static constexpr const char* kCartCleared = "Cart Empty!";
    static constexpr const char* kOrderPlaced = "Item(s) Order Placed.";
    static constexpr const char* kDeliveredInstantly = "Parcel(s) delivered instantly!";
};
