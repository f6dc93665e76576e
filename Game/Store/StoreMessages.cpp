/*
 * Forwards each store text to Messages: four texts have an overload taking a language number and
 * one that fills in the current language, while the last four pass no language at all.
 */
#include "Game/Store/StoreMessages.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/Messages/StoreMessages.h"

namespace {
// Read anew on each call, so nothing cached here goes stale after a language change.
int Current() {
    return static_cast<int>(EconomyData::Instance().CurrentLanguage);
}
} // namespace

// The number goes on unchecked; no range test happens at this level.
std::string StoreMessages::NotEnoughCash(int language) {
    return Messages::ToastLangCashIn(language);
}
std::string StoreMessages::NotEnoughEnergy(int language) {
    return Messages::ToastLangEnergyIn(language);
}
std::string StoreMessages::AddedToCart(int language) {
    return Messages::ToastLangAdCartIn(language);
}
std::string StoreMessages::BoxEmpty(int language) {
    return Messages::ToastLangBoxEmptyIn(language);
}
// The int argument selects the other overload; without it this would call itself endlessly.
std::string StoreMessages::NotEnoughCash() {
    return NotEnoughCash(Current());
}
std::string StoreMessages::NotEnoughEnergy() {
    return NotEnoughEnergy(Current());
}
std::string StoreMessages::AddedToCart() {
    return AddedToCart(Current());
}
std::string StoreMessages::BoxEmpty() {
    return BoxEmpty(Current());
}
// With no language argument, the choice of language is left to Messages.
std::string StoreMessages::CartIsEmpty() {
    return Messages::CartIsEmptyLang();
}
std::string StoreMessages::CartCleared() {
    return Messages::CartClearedLang();
}
std::string StoreMessages::OrderPlaced() {
    return Messages::OrderPlacedLang();
}
std::string StoreMessages::DeliveredInstantly() {
    return Messages::DeliveredInstantlyLang();
}
