#include "Game/DataSaving/Core/RecordJson.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace DataManagementX::RecordJson {

namespace {
double Bounded(double d) {
    return std::clamp(d, -kFloatBound, kFloatBound);
}
} // namespace

const Json* Find(const Json& j, const char* key) {
    return engine::fields::Find(j, key);
}

void Read(const Json& j, const char* key, bool& out) {
    engine::fields::Read(j, key, out);
}

void Read(const Json& j, const char* key, int& out) {
    engine::fields::Read(j, key, out);
}

void Read(const Json& j, const char* key, float& out) {
    double d = 0;
    if (engine::fields::Read(j, key, d)) out = static_cast<float>(Bounded(d));
}

void Read(const Json& j, const char* key, double& out) {
    double d = 0;
    if (engine::fields::Read(j, key, d)) out = Bounded(d);
}

void Read(const Json& j, const char* key, engine::Vector3& out) {
    const Json* v = Find(j, key);
    if (!v || !v->is_object()) return;
    Read(*v, "x", out.x);
    Read(*v, "y", out.y);
    Read(*v, "z", out.z);
}

void Read(const Json& j, const char* key, engine::Quaternion& out) {
    const Json* v = Find(j, key);
    if (!v || !v->is_object()) return;
    engine::Quaternion q = out;
    Read(*v, "x", q.x);
    Read(*v, "y", q.y);
    Read(*v, "z", q.z);
    Read(*v, "w", q.w);
    const double len =
        std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (!std::isfinite(len) || len < 1e-6) return;
    out = engine::Quaternion(static_cast<float>(q.w / len), static_cast<float>(q.x / len),
                             static_cast<float>(q.y / len), static_cast<float>(q.z / len));
}

void Read(const Json& j, const char* key, std::vector<bool>& out) {
    const Json* v = Find(j, key);
    if (!v || !v->is_array()) return;
    out.clear();
    const std::size_t n = std::min(v->size(), kMaxListEntries);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back((*v)[i].is_boolean() && (*v)[i].get<bool>());
    if (v->size() > n) WarnTruncated(key, v->size());
}

void WarnTruncated(const char* key, std::size_t size) {
    engine::Debug::LogWarning("Saved list " + std::string(key) + " has " + std::to_string(size) +
                              " entries; keeping the first " + std::to_string(kMaxListEntries));
}

int ClampCount(int v, int max) {
    return std::clamp(v, 0, max);
}

double Num(float v, float fallback) {
    if (!std::isfinite(v)) v = std::isfinite(fallback) ? fallback : 0.f;
    // The shortest decimal that reads back as this float, so 3.6f is written as 3.6.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

double Num(double v, double fallback) {
    if (!std::isfinite(v)) v = std::isfinite(fallback) ? fallback : 0.0;
    return v;
}

double Money(double v, double fallback) {
    v = Num(v, fallback);
    const double cents = std::round(v * 100.0);
    const double r = cents / 100.0;
    return r == 0.0 ? 0.0 : r; // no "-0.0"
}

OrderedJson Vec(const engine::Vector3& v, const engine::Vector3& fallback) {
    OrderedJson o = OrderedJson::object();
    o["x"] = Num(v.x, fallback.x);
    o["y"] = Num(v.y, fallback.y);
    o["z"] = Num(v.z, fallback.z);
    return o;
}

OrderedJson Quat(const engine::Quaternion& q, const engine::Quaternion& fallback) {
    const bool ok = engine::math::IsFinite(q);
    const engine::Quaternion& s = ok ? q : fallback;
    OrderedJson o = OrderedJson::object();
    o["x"] = Num(s.x, 0.f);
    o["y"] = Num(s.y, 0.f);
    o["z"] = Num(s.z, 0.f);
    o["w"] = Num(s.w, 1.f);
    return o;
}

OrderedJson Bools(const std::vector<bool>& v) {
    OrderedJson a = OrderedJson::array();
    for (bool b : v)
        a.push_back(b);
    return a;
}

} // namespace DataManagementX::RecordJson
