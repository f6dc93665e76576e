#pragma once
#include "Engine/Core/JsonFields.h"
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace engine::fields {

inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Enum field given by name (one of `names`, in enum order, any letter case) or by number.
template <class E>
requires std::is_enum_v<E>
bool ReadEnum(const nlohmann::json& j, const char* key, E& out,
              std::initializer_list<std::string_view> names) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        int i = 0;
        for (std::string_view n : names) {
            if (SameName(n, s)) {
                out = static_cast<E>(i);
                return true;
            }
            ++i;
        }
        return false;
    }
    int v = static_cast<int>(out);
    if (!Read(j, key, v) || v < 0 || v >= static_cast<int>(names.size())) return false;
    out = static_cast<E>(v);
    return true;
}

} // namespace engine::fields
