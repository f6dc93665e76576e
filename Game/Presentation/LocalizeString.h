#pragma once
#include "Game/Presentation/Language.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// One translation of a widget's text.
struct LocalizeString {
    ::Language Language = ::Language::en;
    std::string Text;

    LocalizeString() = default;
    explicit LocalizeString(::Language language) : Language(language) {}
    LocalizeString(::Language language, std::string text) : Language(language), Text(std::move(text)) {}

    // {"Language": 3 or "ar", "Text": "..."}; nothing for an entry without a language.
    // A language number outside the known ones is kept as it is (it simply never matches).
    static std::optional<LocalizeString> FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};
