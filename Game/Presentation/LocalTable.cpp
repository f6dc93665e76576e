/*
 * Looks up a text by language, adds a tail or fills in a value, and shapes the finished line for
 * Arabic; the overloads without a language use the saved one.
 */
#include "Game/Presentation/LocalTable.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/ArabicShaper.h"

std::string_view LocalTable::Raw(int language) const {
    // An unknown number falls back to Italian, which keeps the index within the table.
    const int index = IsKnownLanguage(language) ? language : static_cast<int>(Language::it);
    return texts_[static_cast<size_t>(index)];
}

std::string LocalTable::Text(int language, std::string_view tail) const {
    std::string line(Raw(language));
    line += tail;
    // Shaping comes last, so the tail is reordered together with the text.
    if (language == static_cast<int>(Language::ar)) return ArabicShaper::Shape(line);
    return line;
}

std::string LocalTable::Format(int language, std::string_view value) const {
    std::string line(Raw(language));
    // Only the first {0} is replaced; without one, the value is left out.
    if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, value);
    if (language == static_cast<int>(Language::ar)) return ArabicShaper::Shape(line);
    return line;
}

std::string LocalTable::Format(std::string_view value) const {
    return Format(static_cast<int>(EconomyData::Instance().CurrentLanguage), value);
}

std::string LocalTable::Text(std::string_view tail) const {
    return Text(static_cast<int>(EconomyData::Instance().CurrentLanguage), tail);
}
