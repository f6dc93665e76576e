/*
 * Supplies short HUD texts, two of them taken from PortionMessages and the others fixed English
 * literals that ignore the chosen language.
 */
#include "Game/HUD/HudMessages.h"
#include "Game/DataSaving/PortionMessages.h"

namespace HudMessages {
std::string NotEnoughCash() {
    return "Not Enough Cash!";
}
std::string NotEnoughEnergy() {
    return "Not Enough Energy!";
}
std::string DifferentType() {
    return PortionMessages::ToastLangDifferentType();
}
std::string PortionFull() {
    return PortionMessages::ToastLangPortionType();
}
std::string ShopLevel() {
    return "Shop Level";
}
std::string DayWord() {
    return "Day";
}
} // namespace HudMessages
