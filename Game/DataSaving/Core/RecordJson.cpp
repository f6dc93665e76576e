/*
 * Carries values between JSON and record fields, and reports what a load altered. The Read
 * overloads pass a key to engine::fields or to Find, check the kind of value, bound it and then
 * assign the target. Writing goes the other way through Num, Money, Vec, Quat and Bools, which
 * make sure that a number JSON cannot hold does not reach the file. Changes sets the parsed file
 * beside the freshly written record, and its lines are the input KeepOriginal expects. The
 * functions share no state, so the order between them matters only around overwriting a file.
 */
#include "Game/DataSaving/Core/RecordJson.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace DataManagementX::RecordJson {

namespace {
// Clamping while still in double keeps the later cast to float in range: 1e300 becomes 1e9 first.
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
    // Reading goes through a local, so a failed read leaves the default in out.
    if (engine::fields::Read(j, key, d)) out = static_cast<float>(Bounded(d));
}

void Read(const Json& j, const char* key, double& out) {
    double d = 0;
    if (engine::fields::Read(j, key, d)) out = Bounded(d);
}

// Components are read one by one into the live target, so {"x": 5} changes x and leaves y and z
// alone.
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
    // Work on a copy: if the length check below rejects the result, out has not been touched.
    // Components missing from the file come from the current rotation.
    engine::Quaternion q = out;
    Read(*v, "x", q.x);
    Read(*v, "y", q.y);
    Read(*v, "z", q.z);
    Read(*v, "w", q.w);
    const double len =
        std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    // Dividing by a length near zero would give huge or non-finite components. A usable value is
    // scaled to length 1, so (0, 0, 0, 2) becomes (0, 0, 0, 1).
    if (!std::isfinite(len) || len < 1e-6) return;
    // The constructor takes w first, unlike the x, y, z, w order used in the file.
    out = engine::Quaternion(static_cast<float>(q.w / len), static_cast<float>(q.x / len),
                             static_cast<float>(q.y / len), static_cast<float>(q.z / len));
}

// An element that is not a boolean becomes false instead of being skipped, so later flags keep
// their index: [true, 1, true] gives true, false, true.
void Read(const Json& j, const char* key, std::vector<bool>& out) {
    const Json* v = Find(j, key);
    if (!v || !v->is_array()) return;
    out.clear();
    const std::size_t n = std::min(v->size(), kMaxListEntries);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back((*v)[i].is_boolean() && (*v)[i].get<bool>());
    if (v->size() > n) WarnTruncated(key, v->size(), n);
}

void WarnTruncated(const char* key, std::size_t size, std::size_t kept) {
    engine::Debug::LogWarning("Saved list " + std::string(key) + " has " + std::to_string(size) +
                              " entries; keeping the first " + std::to_string(kept));
}

namespace {
// Reads "1e-7 apart" as equal: floats are kept in single precision.
bool SameNumber(double a, double b) {
    // The tolerance is absolute up to magnitude 1 and relative above it. At 3.6 it is 3.6e-6, at
    // 1000 it is 0.001.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6 * scale;
}

template <class J> std::string Shown(const J& v) {
    // The replace handler matters: with the default one, dump throws on text that is not valid
    // UTF-8.
    std::string s = v.dump(-1, ' ', false, J::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Walks both trees in step, objects by key and lists by index, and extends path on the way down,
// as in "Tables[2].x". Only leaves, mismatched kinds and shortened lists add a line to out.
void Compare(const Json& file, const OrderedJson& kept, const std::string& path,
             std::vector<std::string>& out) {
    if (file.is_object() && kept.is_object()) {
        for (auto it = file.begin(); it != file.end(); ++it) {
            auto k = kept.find(it.key());
            if (k != kept.end())
                Compare(it.value(), *k, path.empty() ? it.key() : path + "." + it.key(), out);
        }
        return;
    }
    if (file.is_array() && kept.is_array()) {
        const std::size_t n = std::min(file.size(), kept.size());
        for (std::size_t i = 0; i < n; ++i)
            Compare(file[i], kept[i], path + "[" + std::to_string(i) + "]", out);
        if (file.size() > kept.size())
            out.push_back(path + ": " + std::to_string(file.size()) + " entries -> " +
                          std::to_string(kept.size()));
        return;
    }
    // Both sides are compared as doubles, so an integer 3 in the file equals a written 3.0.
    if (file.is_number() && kept.is_number() && SameNumber(file.get<double>(), kept.get<double>())) return;
    if (file.is_boolean() && kept.is_boolean() && file.get<bool>() == kept.get<bool>()) return;
    out.push_back(path + ": " + Shown(file) + " -> " + Shown(kept));
}
} // namespace

std::vector<std::string> Changes(const Json& file, const OrderedJson& kept) {
    std::vector<std::string> out;
    Compare(file, kept, "", out);
    return out;
}

void KeepOriginal(const std::string& path, const std::vector<std::string>& changes) {
    constexpr std::size_t kShown = 8;
    std::string what;
    for (std::size_t i = 0; i < changes.size() && i < kShown; ++i) {
        if (i) what += "; ";
        what += changes[i];
    }
    // With ten changes the log shows eight and then "; and 2 more".
    if (changes.size() > kShown) what += "; and " + std::to_string(changes.size() - kShown) + " more";
    std::string line = "Saved data " + path + " changed on loading (" + what + "); ";
    // A failed copy is only logged; the caller gets no result to act on.
    if (auto copy = engine::fs::CopyAside(path, "original"))
        line += "kept the original as " + *copy;
    else
        line += "could not keep a copy of the original";
    engine::Debug::LogWarning(line);
}

// max must not be negative, since std::clamp needs its lower bound to be no greater than the upper
// one.
int ClampCount(int v, int max) {
    return std::clamp(v, 0, max);
}

double Num(float v, float fallback) {
    if (!std::isfinite(v)) v = std::isfinite(fallback) ? fallback : 0.f;
    // The shortest decimal that reads back as this float, so 3.6f is written as 3.6.
    char buf[32];
    // Widening 3.6f directly to double would be written as 3.5999999046325684. to_chars adds no
    // terminator, so the next line supplies the one strtod needs.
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
    // Rounds to whole cents: 2.499 becomes 250 cents and then 2.5. Half cents go away from zero.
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

// A rotation that is not finite is replaced as a whole, because mixing components of two rotations
// would give neither. The identity values passed to Num apply if the fallback itself has a
// non-finite component.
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
