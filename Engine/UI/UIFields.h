#pragma once
#include "Engine/Core/JsonFields.h"
#include <initializer_list>
#include <string_view>

namespace engine::fields {

// Enum field given by name (one of `names`, in enum order) or by number.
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
            if (n == s) {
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
