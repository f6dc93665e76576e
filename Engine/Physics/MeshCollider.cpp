/*
 * Stores the triangle mesh that CollisionShapes turns into a shape, set either from code or from
 * JSON. Indices are not checked against the vertices here; the shape builder does that.
 */
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {

PIZZERIA_COMPONENT(MeshCollider);

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    MarkShapeDirty();
}

void MeshCollider::Deserialize(const nlohmann::json& f, LoadContext& ctx) {
    Collider::Deserialize(f, ctx);
    // {"vertices": [[x,y,z], ...], "indices": [i, ...]}
    auto v = f.find("vertices");
    auto i = f.find("indices");
    // Without both arrays the current mesh stays as it is.
    if (v == f.end() || i == f.end() || !v->is_array() || !i->is_array()) return;
    std::vector<Vector3> verts;
    for (auto& p : *v) {
        Vector3 x;
        if (fields::ParseVector3(p, x)) verts.push_back(x);
    }
    std::vector<uint32_t> idx;
    for (auto& n : *i)
        if (n.is_number_unsigned()) idx.push_back(n.get<uint32_t>());
    // No dirty mark is needed, as the base Deserialize has already set it.
    vertices_ = std::move(verts);
    indices_ = std::move(idx);
}

} // namespace engine
