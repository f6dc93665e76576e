#pragma once
#include "Game/Presentation/Messages/HudMessages.h"
#include <string>

// Texts of the two portion refusals, in the current language.
class PortionMessages {
public:
    static std::string ToastLangDifferentType() { return Messages::ToastLangDifferentType(); }
    static std::string ToastLangPortionType() { return Messages::ToastLangPortionType(); }
};
