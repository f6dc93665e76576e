#pragma once
#include <string>

// Texts of the trash bin and the clear-all-boxes panel, in the current language.
namespace Messages {
// The bin refuses a box that still holds pieces.
std::string BoxNotEmptyLang();
// Clearing all boxes while carrying one.
std::string ThrowContainerFirstLang();
std::string BoxNotEmptyLang(int language);
std::string ThrowContainerFirstLang(int language);
} // namespace Messages
