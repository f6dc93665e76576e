#pragma once
#include <string>

// Built-in texts of the till and the counter, in the current language.
namespace Messages {
std::string ExtraCashLang();
std::string TooMuchCashLang();
std::string LessCashLang();
std::string WrongCardAmountLang();
std::string CashierUsingCounterLang();
} // namespace Messages
