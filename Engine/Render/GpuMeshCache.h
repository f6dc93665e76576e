#pragma once
#include "Engine/Render/Mesh.h"
#include <GLES3/gl3.h>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Uploads meshes on first use; the per-instance attributes (3..9) read the shared instance buffer.
class GpuMeshCache {
public:
    explicit GpuMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const MeshPtr& mesh);
    // Points the instance attributes of `m` at `byteOffset` in the instance buffer.
    void BindInstances(const GpuMesh& m, size_t byteOffset) const;

private:
    struct Entry {
        MeshPtr mesh; // keeps the CPU mesh alive so the key stays unique
        GpuMesh gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    GLuint instanceBuffer_;
};

} // namespace engine
