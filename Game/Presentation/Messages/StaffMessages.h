#pragma once
#include <string>

// Built-in texts of the services panel, in the current language.
namespace Messages {
// The locked entry's line, the level appended ("UNLOCKS AT LEVEL 5").
std::string UnlocksAtLevelLang(int level);
std::string ItemIsLockedLang();
} // namespace Messages
