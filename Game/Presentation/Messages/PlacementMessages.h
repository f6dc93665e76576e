#pragma once
#include <string>

// Built-in texts of item placement, in the current language.
namespace Messages {
// Start of the wrong-storage hint ("Place item into" + " FRIDGE").
std::string PlaceItemLocal();
} // namespace Messages
