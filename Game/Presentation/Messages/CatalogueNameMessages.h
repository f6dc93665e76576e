#pragma once
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include <string>

// Display names of catalogue kinds, in the current language (or the one given, as a stored value:
// Italian outside the table). A kind without a table shows `fallback`, the catalogue's own name.
// Arabic comes shaped, in display order.
namespace Messages {
std::string PizzaNameLang(PizzaTypes type, const std::string& fallback);
std::string SideOrderNameLang(SideOrderTypes type, const std::string& fallback);
std::string FurnitureNameLang(FurnitureType type, const std::string& fallback);
std::string PizzaNameLang(PizzaTypes type, const std::string& fallback, int language);
std::string SideOrderNameLang(SideOrderTypes type, const std::string& fallback, int language);
std::string FurnitureNameLang(FurnitureType type, const std::string& fallback, int language);
bool HasCatalogueName(PizzaTypes type);
bool HasCatalogueName(SideOrderTypes type);
bool HasCatalogueName(FurnitureType type);
} // namespace Messages
