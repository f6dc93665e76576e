#pragma once
#include <string>

// Names and descriptions of the licence and growth steps, by their place in the catalogue, in the
// current language. A step without a table shows `fallback`, the catalogue's own text. Names come
// shaped for Arabic; descriptions come raw (points separated by '|'), for the row to shape each line.
namespace Messages {
std::string LicenseNameLang(int index, const std::string& fallback);
std::string LicenseDescriptionRaw(int index, const std::string& fallback);
std::string GrowthNameLang(int index, const std::string& fallback);
} // namespace Messages
