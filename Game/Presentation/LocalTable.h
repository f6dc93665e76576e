#pragma once
#include "Game/Presentation/Language.h"
#include <array>
#include <string>
#include <string_view>

// One built-in text in every language, indexed by Language.
class LocalTable {
public:
    using Texts = std::array<std::string_view, kLanguageCount>;
    constexpr explicit LocalTable(Texts texts) : texts_(texts) {}

    // The text for a stored language value: Italian for a value outside the table, Arabic shaped.
    // `tail` (a number, a storage name) is appended before shaping, so the whole line is ordered
    // as one: never shape a fragment and append to it afterwards.
    std::string Text(int language, std::string_view tail = {}) const;
    // The same for EconomyData.CurrentLanguage.
    std::string Text(std::string_view tail = {}) const;
    // The entry with "{0}" replaced by `value`, for EconomyData.CurrentLanguage; shaped like Text.
    std::string Format(std::string_view value) const;
    std::string Format(int language, std::string_view value) const;
    // The raw (unshaped) table entry; Italian outside the table.
    std::string_view Raw(int language) const;

private:
    Texts texts_;
};
