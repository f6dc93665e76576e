/*
 * Uploads each mesh to GL once and hands out its vertex array and buffers by mesh pointer. Get
 * records the per-vertex layout and enables the instance attributes; BindInstances then points
 * those at the shared instance buffer, so it has to run before an instanced draw. The GL context
 * must be current for all of it, destructor included. The instance buffer is not owned and is not
 * deleted here.
 */
#include "Engine/Render/GpuMeshCache.h"
#include "Engine/Render/RenderQueue.h"
#include <cstddef>

namespace engine {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [k, e] : entries_) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vbo);
        glDeleteBuffers(1, &e.gpu.ibo);
    }
}

// The mesh must not be null. The returned reference survives later uploads, because unordered_map
// does not move its elements.
const GpuMesh& GpuMeshCache::Get(const MeshPtr& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) return it->second.gpu;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute captures the buffer bound to GL_ARRAY_BUFFER at this call, so the vertex
    // buffer must be bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The index buffer binding is stored in the vertex array, so it must happen while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    return entries_.emplace(mesh.get(), Entry{mesh, g}).first->second.gpu;
}

void GpuMeshCache::BindInstances(const GpuMesh& m, size_t offset) const {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(DrawInstance);
    // A matrix takes four attribute slots, one per column: column 2 is attribute 5, two Vector4
    // past the start of model. The vertex array stays bound for the draw that follows.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(
            3 + col, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offset + offsetof(DrawInstance, model) + col * sizeof(Vector4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(DrawInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(DrawInstance, params)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(DrawInstance, extra)));
}

} // namespace engine
