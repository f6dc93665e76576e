#pragma once
#include "Engine/Animation/MorphMesh.h"
#include "Engine/Core/Component.h"
#include <memory>
#include <vector>

namespace engine {

class MeshRenderer;

// Shows a morph mesh through the MeshRenderer of its object (added when missing), posed by blend shape
// weights 0..100. Plain data without a renderer: the MeshRenderer's mesh is the posed one either way.
class BlendShapeRenderer : public Component {
public:
    void setMorph(std::shared_ptr<const MorphMesh> morph);
    const std::shared_ptr<const MorphMesh>& morph() const { return morph_; }
    int blendShapeCount() const { return morph_ ? morph_->blendShapeCount() : 0; }

    // Out-of-range indices are ignored; weights are clamped to 0..100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The MeshRenderer showing the posed mesh.
    MeshRenderer* meshRenderer() const;

    void Awake() override;

private:
    void Apply();

    std::shared_ptr<const MorphMesh> morph_;
    std::vector<float> weights_;
    std::vector<int> shown_; // quantized weights of the mesh shown
};

} // namespace engine
