/*
 * Turns a JSON object description into an ObjectDesc tree, children recursively. Fields that are
 * missing or unreadable stay unset instead of failing the parse, so given values can be told from
 * defaults. Vector fields record which axes were given, and Over later lays just those on a base
 * value.
 */
#include "Engine/Core/ObjectDesc.h"
#include "Engine/Core/JsonFields.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// The shapes fields::ParseVector3 accepts: [x, y, z], or an object with some of x, y, z.
ObjectDesc::Axes ReadDescAxes(const nlohmann::json& d, const char* key) {
    ObjectDesc::Axes a;
    auto it = d.find(key);
    if (it == d.end()) return a;
    const nlohmann::json& v = *it;
    if (v.is_array()) {
        if (fields::ParseVector3(v, a.value)) a.mask = 7;
        return a;
    }
    if (!v.is_object()) return a;
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        float f = 0.f;
        if (fields::Read(v, names[i], f)) {
            a.value[i] = f;
            // Bit i stands for axis i, so {"y": 2} leaves mask 2, and Over then turns (1, 1, 1)
            // into (1, 2, 1).
            a.mask |= static_cast<std::uint8_t>(1u << i);
        }
    }
    return a;
}

template <class T> std::optional<T> ReadOptional(const nlohmann::json& d, const char* key) {
    T v{};
    if (fields::Read(d, key, v)) return v;
    return std::nullopt;
}
} // namespace

Vector3 ObjectDesc::Axes::Over(Vector3 base) const {
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) base[i] = value[i];
    return base;
}

ObjectDesc ObjectDesc::Parse(const nlohmann::json& d, int depth) {
    ObjectDesc o;
    // Bounds the recursion: depths 0 to 32 are parsed, and a child at 33 stays in its parent's
    // list with valid false.
    if (!d.is_object() || depth > kMaxDepth) return o;
    o.valid = true;
    // The key alone marks an instance: a value that can't be read as a string gives an empty path,
    // not nullopt.
    if (d.contains("template")) o.templatePath = ReadOptional<std::string>(d, "template").value_or("");
    o.name = ReadOptional<std::string>(d, "name");
    o.tag = ReadOptional<std::string>(d, "tag");
    o.layer = ReadOptional<int>(d, "layer");
    o.position = ReadDescAxes(d, "position");
    o.rotation = ReadDescAxes(d, "rotation");
    o.scale = ReadDescAxes(d, "scale");
    o.active = ReadOptional<bool>(d, "active");
    if (auto it = d.find("components"); it != d.end() && it->is_array()) {
        o.components.reserve(it->size());
        for (const auto& cd : *it) {
            ComponentDesc c;
            c.type = ReadOptional<std::string>(cd, "type");
            if (c.type) c.factory = ComponentRegistry::Find(*c.type);
            c.enabled = ReadOptional<bool>(cd, "enabled");
            c.fields = &cd;
            o.components.push_back(std::move(c));
        }
    }
    if (auto it = d.find("children"); it != d.end() && it->is_array()) {
        o.children.reserve(it->size());
        for (const auto& cd : *it)
            if (cd.is_object()) o.children.push_back(Parse(cd, depth + 1));
    }
    return o;
}

} // namespace engine
