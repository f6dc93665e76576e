#pragma once
#include "Game/Foundation/ShelfTypes.h"
#include <string>

// Built-in texts of the store's catalogue rows, in the current language.
namespace Messages {
// "8 pcs"
std::string PiecesLang(int pieces);
// "$0.50 / pc"
std::string PerPieceLang(const std::string& price);
// The storage a side order goes into, as players call it ("Heated Rack"); empty for None.
std::string StorageNameLang(ShelfTypes type);
} // namespace Messages
