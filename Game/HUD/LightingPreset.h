#pragma once
#include "Engine/Core/Math.h"
#include <nlohmann/json_fwd.hpp>
#include <vector>

// A colour over the fraction of a day, 0 to 1, through keys evaluated linearly.
struct ColorGradient {
    struct Key {
        float time = 0.f;
        engine::Vector4 color{1.f};
    };
    std::vector<Key> keys; // sorted by time

    engine::Vector4 Evaluate(float t) const;
    // [{"time": 0.25, "color": [r, g, b, a]}, ...]; bad keys are skipped.
    void Read(const nlohmann::json& j);
};

// The day's colour gradients (a configuration asset).
struct LightingPreset {
    ColorGradient AmbientColor;
    ColorGradient DirectionalColor;
    ColorGradient FogColor;
    ColorGradient SkyboxColor;

    void Read(const nlohmann::json& j);
};
