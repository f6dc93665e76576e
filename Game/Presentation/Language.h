#pragma once
#include <cstdint>
#include <string>

// Interface language; stored as its number. The name is also the language code.
enum class Language : int32_t { en = 0, es, fr, ar, de, id, ja, ru, tr, nl, pt, it, vi };

inline constexpr int kLanguageCount = 13;

inline bool IsKnownLanguage(int v) {
    return v >= 0 && v < kLanguageCount;
}

inline std::string LanguageCode(Language l) {
    static const char* codes[kLanguageCount] = {"en", "es", "fr", "ar", "de", "id", "ja",
                                                "ru", "tr", "nl", "pt", "it", "vi"};
    const int i = static_cast<int>(l);
    return IsKnownLanguage(i) ? codes[i] : std::to_string(i);
}
