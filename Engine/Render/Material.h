#pragma once
#include "Engine/Core/Math.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// Surface description of a MeshRenderer. A named preset lives in Content/Materials/<name>.json with the
// same fields; a renderer's own fields override the preset's.
struct Material {
    Vector4 color{1.f};       // base colour; alpha < 1 draws in the transparent pass
    std::string texture;      // image path below Content/ (PNG/JPG), multiplied with the colour
    Vector2 tiling{1.f, 1.f}; // texture repeats across the mesh UVs
    float emission = 0.f;     // 0 = lit, 1 = shows its colour unlit (lamps, screens)
    float specular = 0.f;     // strength of a soft highlight (glass, metal)
    // Texture coordinates from the world position on the face's main axis: `tiling` is then repeats per
    // metre, so scaled boxes keep the same tile size ("uvSpace": "World").
    bool worldUV = false;

    bool transparent() const { return color.a < 0.999f; }
    // Reads `material` (a preset name) first, then the inline fields.
    void Read(const nlohmann::json& fields);
    // Fields only, no preset lookup.
    void ReadFields(const nlohmann::json& fields);
};

} // namespace engine
