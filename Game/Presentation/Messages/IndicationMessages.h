#pragma once
#include <string>

// Built-in texts of the idle-time objectives, in the current language.
namespace Messages {
// Title of the objective panel: "OBJECTIVE".
std::string ObjStringLang();
} // namespace Messages
