#pragma once
#include "Engine/Render/Mesh.h"
#include <string>
#include <vector>

namespace engine {

// A morph target: offsets added to the base mesh's vertices at full weight.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions; // one per base vertex
    std::vector<Vector3> deltaNormals;   // one per base vertex, or empty
};

// A mesh with blend shapes. Weighted variants are drawn as ordinary meshes of the mesh library: weights
// are rounded to kSteps levels, and each combination is built once and shared under a derived name, so
// any number of renderers with the same morph mesh cost one mesh per pose they show.
class MorphMesh {
public:
    static constexpr int kSteps = 20; // weight resolution: 5 %

    // Shapes whose delta counts do not match the base are left out. `name` identifies the geometry: two
    // morph meshes with the same name must be built alike.
    MorphMesh(std::string name, Mesh base, std::vector<BlendShape> shapes);

    const std::string& name() const { return name_; }
    const Mesh& base() const { return base_; }
    int blendShapeCount() const { return static_cast<int>(shapes_.size()); }
    // -1 when there is none.
    int GetBlendShapeIndex(const std::string& shape) const;
    const BlendShape& shape(int index) const { return shapes_[static_cast<size_t>(index)]; }

    // Weights 0..100 per shape (missing ones are 0) rounded to the steps.
    std::vector<int> Quantize(const std::vector<float>& weights) const;
    // The library mesh for quantized weights, built and added on first use.
    std::string MeshFor(const std::vector<int>& steps) const;
    // The base with every shape added by its weight (0..100), unrounded.
    Mesh Blend(const std::vector<float>& weights) const;

private:
    std::string name_;
    Mesh base_;
    std::vector<BlendShape> shapes_;
};

} // namespace engine
