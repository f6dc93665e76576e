#pragma once
#include <string>
#include <string_view>

// Built-in texts of item placement, in the current language.
namespace Messages {
// The wrong-storage hint: PlaceItemLocal(" FRIDGE") is "Place item into FRIDGE", shaped as one line.
std::string PlaceItemLocal(std::string_view tail = {});
} // namespace Messages
