#pragma once
#include "Engine/Core/Math.h"
#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

// Lenient reading (engine::fields, with the bounds below) and safe writing of saved-record fields.
// Reading never throws: a key that is absent or holds the wrong kind of value leaves the target at its
// current (default) value.
namespace DataManagementX::RecordJson {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Largest magnitude any saved float may have; larger values are clamped on read.
inline constexpr double kFloatBound = 1e9;
// Longest list of entries read from a file unless the list has its own smaller cap; the rest are
// dropped (and the loader keeps the original file, see Changes).
inline constexpr std::size_t kMaxListEntries = 4096;

const Json* Find(const Json& j, const char* key);

void Read(const Json& j, const char* key, bool& out);
void Read(const Json& j, const char* key, int& out);
void Read(const Json& j, const char* key, float& out);
void Read(const Json& j, const char* key, double& out);
// {"x","y","z"}; missing or bad components keep their value.
void Read(const Json& j, const char* key, engine::Vector3& out);
// {"x","y","z","w"}; normalised, a zero or unusable rotation keeps its value.
void Read(const Json& j, const char* key, engine::Quaternion& out);
void Read(const Json& j, const char* key, std::vector<bool>& out);

// Enumerations are stored as their numbers; unknown numbers are kept as they are.
template <class E>
requires std::is_enum_v<E>
void Read(const Json& j, const char* key, E& out) {
    int v = static_cast<int>(out);
    Read(j, key, v);
    out = static_cast<E>(v);
}

void WarnTruncated(const char* key, std::size_t size, std::size_t kept);

// A list of nested entries (each with ReadJson), at most `max` of them. A non-object entry becomes a
// default entry.
template <class E>
void ReadList(const Json& j, const char* key, std::vector<E>& out, std::size_t max = kMaxListEntries) {
    const Json* v = Find(j, key);
    if (!v || !v->is_array()) return;
    out.clear();
    const std::size_t n = std::min({v->size(), max, kMaxListEntries});
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        E e{};
        if ((*v)[i].is_object()) e.ReadJson((*v)[i]);
        out.push_back(std::move(e));
    }
    if (v->size() > n) WarnTruncated(key, v->size(), n);
}

// What loading dropped or changed: each value the file holds under a key the record writes, compared
// with what the record now writes (`kept`). Lists the file has longer than kept count as cut; keys the
// record does not write, and entries the file lacks, are not changes. One line per change, "path: was
// -> now".
std::vector<std::string> Changes(const Json& file, const OrderedJson& kept);
// Keeps a copy of the file at `path` before anything overwrites it and logs what loading changed.
void KeepOriginal(const std::string& path, const std::vector<std::string>& changes);

// Clamps a saved count into [0, max].
int ClampCount(int v, int max);

// Writing: non-finite values become the field's default; floats keep their shortest decimal form.
double Num(float v, float fallback);
double Num(double v, double fallback);
// Money is written rounded to the cent.
double Money(double v, double fallback);
OrderedJson Vec(const engine::Vector3& v, const engine::Vector3& fallback);
OrderedJson Quat(const engine::Quaternion& q, const engine::Quaternion& fallback);
OrderedJson Bools(const std::vector<bool>& v);

template <class E>
requires std::is_enum_v<E>
int Enum(E v) {
    return static_cast<int>(v);
}

template <class E> OrderedJson List(const std::vector<E>& v) {
    OrderedJson a = OrderedJson::array();
    for (const E& e : v)
        a.push_back(e.ToJson());
    return a;
}

} // namespace DataManagementX::RecordJson
