#pragma once
#include "Engine/Core/Math.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::fields {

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

} // namespace engine::fields
