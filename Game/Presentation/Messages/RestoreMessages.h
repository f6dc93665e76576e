#pragma once
#include <string>
#include <string_view>

// Built-in texts of the world restore, in the current language.
namespace Messages {
// The shop could not be rebuilt from the saves; they are left as they are.
std::string RestoreFailedToastLang(std::string_view tail = {});
} // namespace Messages
