#include "Engine/Physics/MeshCollider.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Platform/Debug.h"

namespace engine {

PIZZERIA_COMPONENT(MeshCollider);

namespace {
// Keeps the triangle data alive as long as the shape.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
} // namespace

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
    if (v == f.end() || i == f.end() || !v->is_array() || !i->is_array()) return;
    std::vector<Vector3> verts;
    for (auto& p : *v) {
        Vector3 x;
        if (fields::ParseVector3(p, x)) verts.push_back(x);
    }
    std::vector<uint32_t> idx;
    for (auto& n : *i)
        if (n.is_number_unsigned()) idx.push_back(n.get<uint32_t>());
    vertices_ = std::move(verts);
    indices_ = std::move(idx);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    int tris = 0;
    for (size_t k = 0; k + 2 < indices_.size(); k += 3) {
        const uint32_t a = indices_[k], b = indices_[k + 1], c = indices_[k + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        mesh->addTriangle(bullet::ToBt(vertices_[a] * scale), bullet::ToBt(vertices_[b] * scale),
                          bullet::ToBt(vertices_[c] * scale));
        ++tris;
    }
    if (tris == 0) {
        if (!vertices_.empty() || !indices_.empty())
            Debug::LogWarning("MeshCollider has no valid triangles", this);
        return nullptr;
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

} // namespace engine
