#pragma once
#include <string>

// Texts the HUD builds in code.
namespace HudMessages {
std::string NotEnoughCash();
std::string NotEnoughEnergy();
std::string DifferentType();
std::string PortionFull();
std::string ShopLevel();
std::string DayWord();
} // namespace HudMessages
