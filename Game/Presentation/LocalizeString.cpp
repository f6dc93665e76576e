/*
 * Converts one translation entry between JSON and memory. Reading accepts the language as a number
 * or as a code, writing goes through LanguageCode, and a rejected entry comes back as nullopt.
 */
#include "Game/Presentation/LocalizeString.h"
#include <nlohmann/json.hpp>

std::optional<LocalizeString> LocalizeString::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto lang = j.find("Language");
    if (lang == j.end()) return std::nullopt;
    LocalizeString out;
    if (lang->is_number_integer()) {
        const auto v = lang->get<long long>();
        // Checked before the cast, which would otherwise change the value: 3000000000 gives
        // nullopt.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        out.Language = static_cast<::Language>(v);
    } else if (lang->is_string()) {
        const auto code = lang->get<std::string>();
        bool found = false;
        for (int i = 0; i < kLanguageCount && !found; ++i)
            if (LanguageCode(static_cast<::Language>(i)) == code) {
                out.Language = static_cast<::Language>(i);
                found = true;
            }
        if (!found) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Missing or non-string text leaves Text empty but keeps the entry.
    if (auto t = j.find("Text"); t != j.end() && t->is_string()) out.Text = t->get<std::string>();
    return out;
}

nlohmann::json LocalizeString::ToJson() const {
    return {{"Language", LanguageCode(Language)}, {"Text", Text}};
}
