#pragma once
#include <string>
#include <string_view>

// Built-in texts of the ovens, in the current language.
namespace Messages {
// "Fully Upgraded"
std::string FullyUpgradedLang(std::string_view tail = {});
// Shown for the next step's values and price at the maximum: "Max".
std::string MaxLang(std::string_view tail = {});
// Unit after the time between pizzas: " sec".
std::string SecondsLang(std::string_view tail = {});
} // namespace Messages
