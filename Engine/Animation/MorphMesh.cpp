/*
 * Blends vertex offsets into a base mesh and keeps the results in the mesh library. Weights go
 * through Quantize, and the resulting steps go to MeshFor, which calls Blend only for a
 * combination the library lacks.
 */
#include "Engine/Animation/MorphMesh.h"
#include <algorithm>
#include <cmath>

namespace engine {

MorphMesh::MorphMesh(std::string name, Mesh base, std::vector<BlendShape> shapes)
    : name_(std::move(name)), base_(std::move(base)) {
    for (auto& s : shapes) {
        // Blend indexes the deltas by base vertex without checking, so the counts must match here;
        // mismatched normals are dropped while the positions stay.
        if (s.deltaPositions.size() != base_.vertices.size()) continue;
        if (!s.deltaNormals.empty() && s.deltaNormals.size() != base_.vertices.size()) s.deltaNormals.clear();
        shapes_.push_back(std::move(s));
    }
}

int MorphMesh::GetBlendShapeIndex(const std::string& shape) const {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == shape) return static_cast<int>(i);
    return -1;
}

std::vector<int> MorphMesh::Quantize(const std::vector<float>& weights) const {
    std::vector<int> steps(shapes_.size(), 0);
    for (size_t i = 0; i < steps.size() && i < weights.size(); ++i) {
        const float w = std::isfinite(weights[i]) ? std::clamp(weights[i], 0.f, 100.f) : 0.f;
        // With 20 steps a weight of 52 gives 10.4, rounded to 10, which MeshFor turns back into
        // 50.
        steps[i] = static_cast<int>(std::lround(w / 100.f * kSteps));
    }
    return steps;
}

std::string MorphMesh::MeshFor(const std::vector<int>& steps) const {
    std::string key = name_;
    std::vector<float> weights;
    bool any = false;
    for (size_t i = 0; i < shapes_.size(); ++i) {
        const int s = i < steps.size() ? std::clamp(steps[i], 0, kSteps) : 0;
        key += i ? ',' : '@';
        key += std::to_string(s);
        weights.push_back(100.f * static_cast<float>(s) / kSteps);
        any = any || s > 0;
    }
    // Steps {10, 0} give the name followed by @10,0; the all-zero pose uses the bare name.
    if (!any) key = name_;
    if (!Meshes::IsKnown(key)) Meshes::Add(key, Blend(weights));
    return key;
}

Mesh MorphMesh::Blend(const std::vector<float>& weights) const {
    Mesh m = base_;
    for (size_t s = 0; s < shapes_.size() && s < weights.size(); ++s) {
        const float w = std::isfinite(weights[s]) ? std::clamp(weights[s], 0.f, 100.f) / 100.f : 0.f;
        if (w <= 0.f) continue;
        const BlendShape& shape = shapes_[s];
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            m.vertices[v].position += shape.deltaPositions[v] * w;
            if (!shape.deltaNormals.empty()) m.vertices[v].normal += shape.deltaNormals[v] * w;
        }
    }
    // Added deltas change a normal's length, so unit length is restored; near-zero normals are
    // skipped to avoid dividing by almost nothing.
    if (std::any_of(shapes_.begin(), shapes_.end(),
                    [](const BlendShape& s) { return !s.deltaNormals.empty(); }))
        for (auto& v : m.vertices)
            if (glm::dot(v.normal, v.normal) > 1e-12f) v.normal = glm::normalize(v.normal);
    m.RecalculateBounds();
    return m;
}

} // namespace engine
