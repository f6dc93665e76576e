#pragma once
#include "Engine/Core/Math.h"
#include <cctype>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The one lenient reader of JSON fields (content, records, settings): a field that is absent or of the
// wrong shape leaves the target as it was, and nothing throws. Readers with their own policy (logging,
// bounds) are built on these.
namespace engine::fields {

// The field `key` of an object (null included); nullptr when absent or when `j` is no object.
const nlohmann::json* Find(const nlohmann::json& j, const char* key);

// One value of the right shape into `out`; false (out unchanged) otherwise. Numbers must be finite;
// an int takes a number within its range, dropping any fraction.
bool Parse(const nlohmann::json& v, float& out);
bool Parse(const nlohmann::json& v, double& out);
bool Parse(const nlohmann::json& v, int& out);
bool Parse(const nlohmann::json& v, bool& out);
bool Parse(const nlohmann::json& v, std::string& out);
// An int given as a whole number only.
bool ParseWhole(const nlohmann::json& v, int& out);

// Reads a field if present and of the right shape; otherwise the target keeps its value.
bool Read(const nlohmann::json& j, const char* key, float& out);
bool Read(const nlohmann::json& j, const char* key, double& out);
bool Read(const nlohmann::json& j, const char* key, int& out);
bool Read(const nlohmann::json& j, const char* key, bool& out);
bool Read(const nlohmann::json& j, const char* key, std::string& out);
// [x, y, z] or {"x":..,"y":..,"z":..}
bool Read(const nlohmann::json& j, const char* key, Vector2& out);
bool Read(const nlohmann::json& j, const char* key, Vector3& out);
// [r, g, b, a] in 0..1, or "#rrggbb[aa]"
bool Read(const nlohmann::json& j, const char* key, Vector4& out);
bool Read(const nlohmann::json& j, const char* key, std::vector<std::string>& out);
bool Read(const nlohmann::json& j, const char* key, std::vector<float>& out);
template <class E>
requires std::is_enum_v<E>
bool Read(const nlohmann::json& j, const char* key, E& out) {
    int v = static_cast<int>(out);
    if (!Read(j, key, v)) return false;
    out = static_cast<E>(v);
    return true;
}

bool ParseVector3(const nlohmann::json& v, Vector3& out);
bool ParseColor(const nlohmann::json& v, Vector4& out);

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
    const nlohmann::json* v = Find(j, key);
    if (!v) return false;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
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
    int n = 0;
    if (!Parse(*v, n) || n < 0 || n >= static_cast<int>(names.size())) return false;
    out = static_cast<E>(n);
    return true;
}

} // namespace engine::fields
