/*
 * Converts nlohmann JSON values into numbers, strings, vectors, colors and lists. Each Read finds
 * its key through Find, then passes the value to the matching parser or checks it in place. Shape
 * is tested before the target is written, and vectors and colors are checked in full or built in a
 * local first, so a failure halfway leaves no mixed result. No state is kept between calls.
 */
#include "Engine/Core/JsonFields.h"
#include <cmath>
#include <cstdlib>

namespace engine::fields {

namespace {
// The type test comes first because get<double>() throws on a string, array, object or null.
bool Finite(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}
} // namespace

const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
    // Tested first, so an array or a scalar counts as a missing field.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool Parse(const nlohmann::json& v, float& out) {
    if (!Finite(v)) return false;
    out = v.get<float>();
    return true;
}
bool Parse(const nlohmann::json& v, double& out) {
    if (!Finite(v)) return false;
    out = v.get<double>();
    return true;
}
bool Parse(const nlohmann::json& v, int& out) {
    if (!Finite(v)) return false;
    const double d = v.get<double>();
    // Checked while still a double, because casting an out-of-range double to int is undefined.
    // The cast then truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}
bool ParseWhole(const nlohmann::json& v, int& out) {
    // Compares with the floor before parsing: 3.0 passes as 3, while 3.5 fails instead of being
    // cut to 3.
    return Finite(v) && v.get<double>() == std::floor(v.get<double>()) && Parse(v, out);
}
bool Parse(const nlohmann::json& v, bool& out) {
    // Only true and false count; the numbers 0 and 1 are refused.
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool Parse(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool Read(const nlohmann::json& j, const char* key, float& out) {
    auto* v = Find(j, key);
    // The null test short-circuits, so a missing key never reaches the dereference. The other
    // scalar reads work the same way.
    return v && Parse(*v, out);
}
bool Read(const nlohmann::json& j, const char* key, double& out) {
    auto* v = Find(j, key);
    return v && Parse(*v, out);
}
bool Read(const nlohmann::json& j, const char* key, int& out) {
    auto* v = Find(j, key);
    return v && Parse(*v, out);
}
bool Read(const nlohmann::json& j, const char* key, bool& out) {
    auto* v = Find(j, key);
    return v && Parse(*v, out);
}
bool Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto* v = Find(j, key);
    return v && Parse(*v, out);
}
bool ParseVector3(const nlohmann::json& v, Vector3& out) {
    if (v.is_array() && v.size() == 3 && Finite(v[0]) && Finite(v[1]) && Finite(v[2])) {
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }
    if (v.is_object()) {
        // Starts from the current value, so a partial object changes just the axes it names: {"y":
        // 2} over (1, 5, 3) gives (1, 2, 3).
        Vector3 r = out;
        // Uses | rather than ||, which would stop at the first axis found and leave the rest
        // unread.
        bool any = Read(v, "x", r.x) | Read(v, "y", r.y) | Read(v, "z", r.z);
        if (any) out = r;
        return any;
    }
    return false;
}
bool Read(const nlohmann::json& j, const char* key, Vector3& out) {
    auto* v = Find(j, key);
    return v && ParseVector3(*v, out);
}
bool Read(const nlohmann::json& j, const char* key, Vector2& out) {
    auto* v = Find(j, key);
    // Needs an array of exactly two finite numbers.
    if (!v || !v->is_array() || v->size() != 2 || !Finite((*v)[0]) || !Finite((*v)[1])) return false;
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}
bool ParseColor(const nlohmann::json& v, Vector4& out) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starting from all ones gives a three-element array an alpha of 1. Filling a local keeps
        // out unchanged when a later element is bad.
        Vector4 c(1.f);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!Finite(v[i])) return false;
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        out = c;
        return true;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Each character is checked because strtoul would also take a sign, leading spaces or a 0x
        // prefix, and would stop quietly at a bad digit.
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        const unsigned long n = std::strtoul(s.c_str(), nullptr, 16);
        // Six digits hold red, green and blue from the high byte down: "#ff8000" splits into 255,
        // 128 and 0, giving about (1, 0.5, 0, 1). Eight digits add alpha as the lowest byte.
        if (s.size() == 6)
            out = {((n >> 16) & 255) / 255.f, ((n >> 8) & 255) / 255.f, (n & 255) / 255.f, 1.f};
        else
            out = {((n >> 24) & 255) / 255.f, ((n >> 16) & 255) / 255.f, ((n >> 8) & 255) / 255.f,
                   (n & 255) / 255.f};
        return true;
    }
    return false;
}
bool Read(const nlohmann::json& j, const char* key, Vector4& out) {
    auto* v = Find(j, key);
    return v && ParseColor(*v, out);
}
bool Read(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    auto* v = Find(j, key);
    if (!v || !v->is_array()) return false;
    // An array replaces the old list even when it is empty. Elements that are not strings are
    // skipped, so ["a", 1, "b"] yields two entries and still returns true.
    out.clear();
    for (auto& e : *v)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return true;
}
bool Read(const nlohmann::json& j, const char* key, std::vector<float>& out) {
    auto* v = Find(j, key);
    if (!v || !v->is_array()) return false;
    out.clear();
    // Skipped elements leave no gap, so later values move down: [1, "x", 3] gives 1 and 3.
    for (auto& e : *v)
        if (Finite(e)) out.push_back(e.get<float>());
    return true;
}

} // namespace engine::fields
