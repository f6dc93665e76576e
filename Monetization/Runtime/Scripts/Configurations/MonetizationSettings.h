#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Reads one section of the monetization settings file; an empty object when the file or section is
// missing or malformed (logged once per section).
class MonetizationSettings {
public:
    static nlohmann::json Section(const std::string& name);
    // Typed read of a field: the fallback when it is missing or of another type.
    template <class T> static T Read(const nlohmann::json& section, const char* field, T fallback) {
        auto it = section.find(field);
        if (it == section.end()) return fallback;
        try {
            if constexpr (std::is_same_v<T, bool>) {
                if (!it->is_boolean()) return fallback;
            } else if constexpr (std::is_arithmetic_v<T>) {
                if (!it->is_number()) return fallback;
            } else {
                if (!it->is_string()) return fallback;
            }
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
};
