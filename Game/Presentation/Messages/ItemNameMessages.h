#pragma once
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include <string>

namespace Messages {

// A kind's display name in the current language; empty for a kind the tables do not name.
std::string PizzaNameLang(PizzaTypes type);
std::string SideOrderNameLang(SideOrderTypes type);
std::string FurnitureNameLang(FurnitureType type);

} // namespace Messages
