/*
 * Turns blend shape weights into a choice of mesh: the setters store clamped weights, and Apply
 * rounds them through MorphMesh::Quantize and points the object's MeshRenderer at the library mesh
 * for that pose. shown_ remembers the last rounded pose, so a weight change within one step swaps
 * nothing.
 */
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/MeshRenderer.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(BlendShapeRenderer);

void BlendShapeRenderer::setMorph(std::shared_ptr<const MorphMesh> morph) {
    morph_ = std::move(morph);
    weights_.assign(static_cast<size_t>(blendShapeCount()), 0.f);
    shown_.clear();
    Apply();
}

void BlendShapeRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return;
    weights_[static_cast<size_t>(index)] = std::isfinite(weight) ? std::clamp(weight, 0.f, 100.f) : 0.f;
    Apply();
}

float BlendShapeRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0.f;
    return weights_[static_cast<size_t>(index)];
}

MeshRenderer* BlendShapeRenderer::meshRenderer() const {
    return gameObject() ? gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

void BlendShapeRenderer::Awake() {
    shown_.clear();
    Apply();
}

void BlendShapeRenderer::Apply() {
    if (!morph_ || !gameObject()) return;
    auto steps = morph_->Quantize(weights_);
    // With no shapes, the rounded pose is empty and equals a cleared shown_; the emptiness test
    // still lets the base mesh be set.
    if (steps == shown_ && !shown_.empty()) return;
    MeshRenderer* r = meshRenderer();
    if (!r) r = gameObject()->AddComponent<MeshRenderer>();
    r->setMesh(morph_->MeshFor(steps));
    shown_ = std::move(steps);
}

} // namespace engine
