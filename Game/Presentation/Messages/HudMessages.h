#pragma once
#include <string>
#include <string_view>

// Built-in texts of the heads-up display, in the current language. `tail` is appended before Arabic
// shaping (e.g. ShopLevelStringLang(" 12")), so numbers land on the correct side.
namespace Messages {
// Refusal: the portion holds another kind.
std::string ToastLangDifferentType(std::string_view tail = {});
// Refusal: the portion has no free slot.
std::string ToastLangPortionType(std::string_view tail = {});
// Word before the level number on the level-up panel.
std::string ShopLevelStringLang(std::string_view tail = {});
} // namespace Messages
