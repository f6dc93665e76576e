#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Outline.h"
#include <string>
#include <vector>

namespace engine {

class Scene;

// Per-instance data the lit shader reads.
struct DrawInstance {
    Matrix4 model{1.f};
    Vector4 color{1.f};
    Vector4 params{1.f, 1.f, 0.f, 0.f}; // tiling x, tiling y, emission, specular
    Vector4 extra{0.f};                 // x: world-space texture coordinates
};

// Everything that shares a mesh, a texture and a pass is drawn with one instanced call.
struct DrawBatch {
    MeshPtr mesh;
    std::string texture;
    bool transparent = false;
    std::vector<DrawInstance> instances;
    float sortDistance = 0.f; // transparent batches: farthest instance from the camera
};

struct OutlineDraw {
    Vector4 color{1.f};
    float width = 4.f;
    Outline::Mode mode = Outline::Mode::OutlineAll;
    std::vector<std::pair<MeshPtr, Matrix4>> parts;
};

// What to draw this frame, collected from the scenes without touching GL (so it works headless).
class RenderQueue {
public:
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    std::vector<OutlineDraw> outlines;

    // Active, enabled MeshRenderers of the persistent and active scenes.
    void CollectFromScenes();
    void Collect(const Scene& scene);
    void Clear();
    // Opaque instances near to far (hidden pixels fail the depth test early); transparent instances far
    // to near, and transparent batches by their farthest instance.
    void SortForCamera(const Vector3& cameraPosition);
    size_t instanceCount() const;

private:
    DrawBatch& BatchFor(const MeshPtr& mesh, const std::string& texture, bool transparent);
};

} // namespace engine
