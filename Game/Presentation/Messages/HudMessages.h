#pragma once
#include <string>

// Built-in texts of the heads-up display, in the current language.
namespace Messages {
// Refusal: the portion holds another kind.
std::string ToastLangDifferentType();
// Refusal: the portion has no free slot.
std::string ToastLangPortionType();
// Word before the level number on the level-up panel.
std::string ShopLevelStringLang();
} // namespace Messages
