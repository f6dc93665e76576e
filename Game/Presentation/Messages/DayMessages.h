#pragma once
#include <string>
#include <string_view>

// Built-in texts of the day cycle, in the current language.
namespace Messages {
// Word before the day number.
std::string DayStringLang(std::string_view tail = {});
// "Clear the customers first!"
std::string ClearCustomersToastLang(std::string_view tail = {});
// "Shop remain Closed at Night!"
std::string ShopClosedAtNightToastLang(std::string_view tail = {});
} // namespace Messages
