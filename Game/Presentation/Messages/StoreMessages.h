#pragma once
#include <string>
#include <string_view>

// Built-in texts of the store, in the current language.
namespace Messages {
std::string ToastLangCash(std::string_view tail = {});
std::string ToastLangCashIn(int language, std::string_view tail = {});
std::string ToastLangEnergy(std::string_view tail = {});
std::string ToastLangEnergyIn(int language, std::string_view tail = {});
std::string ToastLangAdCart(std::string_view tail = {});
std::string ToastLangAdCartIn(int language, std::string_view tail = {});
std::string ToastLangBoxEmpty(std::string_view tail = {});
std::string ToastLangBoxEmptyIn(int language, std::string_view tail = {});
// The cart and delivery toasts.
std::string CartIsEmptyLang();
std::string CartClearedLang();
std::string OrderPlacedLang();
std::string DeliveredInstantlyLang();
} // namespace Messages
