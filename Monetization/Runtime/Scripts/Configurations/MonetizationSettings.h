#pragma once
#include "Engine/Core/JsonFields.h"
#include <nlohmann/json.hpp>
#include <string>

// Reads one section of the monetization settings file; an empty object when the file or section is
// missing or malformed (logged once per section).
class MonetizationSettings {
public:
    static nlohmann::json Section(const std::string& name);
    // Typed read of a field: the fallback when it is missing or of another type.
    template <class T> static T Read(const nlohmann::json& section, const char* field, T fallback) {
        engine::fields::Read(section, field, fallback);
        return fallback;
    }
};
