/*
 * Turns a collider into a Bullet shape with the world scale baked into its dimensions. Create
 * picks the builder by the collider's dynamic type and hands ownership to the caller. Box, sphere
 * and capsule builders take absolute sizes, so mirrored scales work, and keep a small minimum so
 * that no dimension collapses to zero.
 */
#include "Engine/Physics/CollisionShapes.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps the triangle data alive as long as the shape.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // Bullet's mesh shape only points at the triangle data. The base is built first, so the
    // pointer is read before the mesh moves into the member.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

std::unique_ptr<btCollisionShape> Box(const BoxCollider& c, const Vector3& scale) {
    const Vector3 half = glm::abs(c.size() * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(glm::max(half, Vector3(1e-4f))));
    // Thin boxes (floors, walls) need a margin smaller than their half thickness.
    const float smallest = std::min({half.x, half.y, half.z});
    // A floor 0.1 thick has a half thickness of 0.05 and gets a margin of 0.025; a unit cube is
    // capped at 0.04.
    shape->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 1e-4f)));
    return shape;
}

std::unique_ptr<btCollisionShape> Sphere(const SphereCollider& c, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 at scale (1,2,1)
    // gives 1.
    const float r = std::abs(c.radius()) * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

// Characters stand upright whatever the direction says.
std::unique_ptr<btCollisionShape> Capsule(const CapsuleCollider& c, const Vector3& scale, bool upright) {
    const Vector3 s = glm::abs(scale);
    const int a = upright ? 1 : c.direction();
    const float axisScale = s[a];
    const float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float r = std::max(std::abs(c.radius()) * radial, 1e-4f);
    // Bullet's capsule height excludes the caps. Radius 0.5 and height 2 leave a cylinder of 1; a
    // height below the diameter leaves 0, a plain sphere.
    const float cylinder = std::max(std::abs(c.height()) * axisScale - 2.f * r, 0.f);
    if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> Mesh(const MeshCollider& c, const Vector3& scale) {
    const auto& vertices = c.vertices();
    const auto& indices = c.indices();
    auto mesh = std::make_unique<btTriangleMesh>();
    int tris = 0;
    // An incomplete last triple is ignored, and triangles with an index outside the vertex list
    // are dropped.
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const uint32_t a = indices[k], b = indices[k + 1], d = indices[k + 2];
        if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size()) continue;
        mesh->addTriangle(bullet::ToBt(vertices[a] * scale), bullet::ToBt(vertices[b] * scale),
                          bullet::ToBt(vertices[d] * scale));
        ++tris;
    }
    // A collider with no mesh data yet yields null silently; data without one usable triangle also
    // logs a warning.
    if (tris == 0) {
        if (!vertices.empty() || !indices.empty())
            Debug::LogWarning("MeshCollider has no valid triangles", &c);
        return nullptr;
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}
} // namespace

std::unique_ptr<btCollisionShape> CollisionShapes::Create(const Collider& c, const Vector3& scale) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return Box(*box, scale);
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return Sphere(*sphere, scale);
    // A CharacterMover is a CapsuleCollider too and is built here, forced upright.
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        return Capsule(*capsule, scale, c.isCharacter());
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) return Mesh(*mesh, scale);
    return nullptr;
}

} // namespace engine
