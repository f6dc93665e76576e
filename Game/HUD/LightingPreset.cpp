/*
 * Reads colour gradients from JSON and samples them by linear blending; sampling walks the keys in
 * order, so it relies on reading to leave them finite, clamped to 0 to 1 and sorted by time.
 */
#include "Game/HUD/LightingPreset.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

engine::Vector4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Vector4(1.f);
    if (!std::isfinite(t)) t = 0.f;
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0.25 and 0.75 sampled at 0.5 give u = 0.25 / 0.5 = 0.5, an even mix of the two
        // colours.
        const float u = span > 0.f ? (t - a.time) / span : 1.f;
        return a.color + (b.color - a.color) * u;
    }
    return keys.back().color;
}

void ColorGradient::Read(const nlohmann::json& j) {
    keys.clear();
    if (!j.is_array()) return;
    for (const auto& k : j) {
        Key key;
        if (!k.is_object() || !engine::fields::Read(k, "time", key.time) ||
            !engine::fields::Read(k, "color", key.color))
            continue;
        if (!std::isfinite(key.time)) continue;
        key.time = std::clamp(key.time, 0.f, 1.f);
        keys.push_back(key);
    }
    // Stable, so keys that share a time keep their file order and can form a hard colour step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void LightingPreset::Read(const nlohmann::json& j) {
    if (!j.is_object()) return;
    auto grad = [&](const char* name, ColorGradient& g) {
        // An absent name keeps that gradient's keys; a value that is not an array empties them,
        // which samples as white.
        if (auto it = j.find(name); it != j.end()) g.Read(*it);
    };
    grad("AmbientColor", AmbientColor);
    grad("DirectionalColor", DirectionalColor);
    grad("FogColor", FogColor);
    grad("SkyboxColor", SkyboxColor);
}
