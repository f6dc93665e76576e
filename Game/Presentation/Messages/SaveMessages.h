#pragma once
#include "Engine/Platform/Application.h"
#include <string>

// Built-in texts about saving, in the current language.
namespace Messages {
// What the file layer had to tell the player; the detail (a record name or the system's reason) is
// appended as it came.
std::string PlayerReportLang(const engine::PlayerReport& report);
} // namespace Messages
