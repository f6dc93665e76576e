/*
 * Turns a scene's colliders into one world-space triangle list with a walkable flag per triangle,
 * and its modifier volumes into area boxes. AddScene picks the objects and their flag, AddCollider
 * picks the shape, and AddBox or AddTriangles writes it through AddVertex, which grows the bounds
 * as points arrive. AddVolumes filters the area volumes and hands the accepted ones to AddVolume.
 * The calls append, so several can fill one geometry, and triangles must keep three entries for
 * each one in walkable.
 */
#include "Engine/Navigation/NavMeshGeometry.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshBuildSettings.h"
#include "Engine/Navigation/NavMeshModifierVolume.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>

namespace engine {

int NavMeshGeometry::AddVertex(const Vector3& p) {
    if (vertices.empty()) {
        // The first point replaces the default zero bounds; merging with them would stretch the
        // bounds to the origin.
        boundsMin = boundsMax = p;
    } else {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
    // An index in vertices, not floats: after the second point the list holds 6 floats, so 6 / 3 -
    // 1 = 1.
    return static_cast<int>(vertices.size() / 3) - 1;
}

void NavMeshGeometry::AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size,
                             bool canWalk) {
    const Vector3 h = glm::abs(size) * 0.5f;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the +x, +y and +z side, so corner 5 (binary 101) is (+x, -y,
        // +z). The face table relies on this numbering.
        const Vector3 local = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        v[i] = AddVertex(Vector3(toWorld * Vector4(local, 1.f)));
    }
    // Counter-clockwise seen from outside (Recast takes counter-clockwise as facing up).
    static constexpr int kFaces[6][4] = {
        {0, 4, 6, 2}, {1, 3, 7, 5}, // -x, +x
        {0, 1, 5, 4}, {2, 6, 7, 3}, // -y, +y
        {0, 2, 3, 1}, {4, 5, 7, 6}, // -z, +z
    };
    for (const auto& f : kFaces) {
        // Both halves of the quad keep its winding, and the two triangles need two walkable flags.
        triangles.insert(triangles.end(), {v[f[0]], v[f[1]], v[f[2]]});
        triangles.insert(triangles.end(), {v[f[0]], v[f[2]], v[f[3]]});
        walkable.insert(walkable.end(), {canWalk, canWalk});
    }
}

void NavMeshGeometry::AddTriangles(const Matrix4& toWorld, const std::vector<Vector3>& verts,
                                   const std::vector<uint32_t>& indices, bool canWalk) {
    // Taken before the new vertices go in, since the mesh's own indices start at 0 and must be
    // shifted past those already stored.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& p : verts)
        AddVertex(Vector3(toWorld * Vector4(p, 1.f)));
    // Drops an incomplete last triangle: 8 indices give n = 6.
    const size_t n = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < n; i += 3) {
        // A triangle with an index outside verts is left out together with its walkable flag, so
        // both lists stay in step.
        if (indices[i] >= verts.size() || indices[i + 1] >= verts.size() || indices[i + 2] >= verts.size())
            continue;
        // Front faces wind counter-clockwise (as the renderer draws them); only up-facing ones walk.
        triangles.insert(triangles.end(),
                         {base + static_cast<int>(indices[i]), base + static_cast<int>(indices[i + 1]),
                          base + static_cast<int>(indices[i + 2])});
        walkable.push_back(canWalk);
    }
}

bool NavMeshGeometry::AddCollider(const Collider& c, bool canWalk) {
    const Transform* t = c.transform();
    const Matrix4 m = t->localToWorldMatrix();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        AddBox(m, box->center(), box->size(), canWalk);
        return true;
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        std::vector<Vector3> verts = mesh->vertices();
        // The center is in the collider's own frame, so it is added before the transform to world
        // space.
        for (Vector3& v : verts)
            v += mesh->center();
        AddTriangles(m, verts, mesh->indices(), canWalk);
        return true;
    }
    // Round shapes go in as their bounding box in the object's frame.
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        AddBox(m, s->center(), Vector3(2.f * s->radius()), canWalk);
        return true;
    }
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vector3 size(2.f * cap->radius());
        // The long axis is at least the diameter: radius 0.5, height 2 and direction 1 give (1, 2,
        // 1), while height 0.4 gives a cube of side 1.
        size[std::clamp(cap->direction(), 0, 2)] = std::max(cap->height(), 2.f * cap->radius());
        AddBox(m, cap->center(), size, canWalk);
        return true;
    }
    return false;
}

void NavMeshGeometry::AddScene(const Scene& scene, LayerMask layers, LayerMask blocking) {
    std::vector<Collider*> colliders;
    for (const auto& obj : scene.objects()) {
        if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
        // A layer in both masks counts as walkable, because blocking is only consulted when layers
        // does not contain it.
        const bool canWalk = layers.Contains(obj->layer());
        if (!canWalk && !blocking.Contains(obj->layer())) continue;
        if (obj->GetComponentInParent<Rigidbody>() || obj->GetComponentInParent<NavMeshObstacle>() ||
            obj->GetComponentInParent<NavMeshAgent>())
            continue;
        colliders.clear();
        obj->GetComponents<Collider>(colliders);
        for (Collider* c : colliders)
            if (c->enabled() && !c->isTrigger()) AddCollider(*c, canWalk);
    }
}

void NavMeshGeometry::AddVolume(const Matrix4& toWorld, const Vector3& center, const Vector3& size,
                                int area) {
    const Vector3 h = glm::abs(size) * 0.5f;
    float minY = 1e30f, maxY = -1e30f;
    Vector3 world[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        // Height comes from all eight corners, while the footprint below uses just the bottom
        // four.
        world[i] = Vector3(toWorld * Vector4(local, 1.f));
        minY = std::min(minY, world[i].y);
        maxY = std::max(maxY, world[i].y);
    }
    NavMeshAreaVolume v;
    // The bottom face's corners in order round the box: (-x,-z), (-x,+z), (+x,+z), (+x,-z).
    const int order[4] = {0, 4, 5, 1};
    for (int k = 0; k < 4; ++k)
        v.corners[k] = Vector2(world[order[k]].x, world[order[k]].z);
    // Counter-clockwise seen from above (+y), whatever the frame's handedness.
    float area2 = 0.f;
    for (int k = 0; k < 4; ++k) {
        const Vector2& a = v.corners[k];
        const Vector2& b = v.corners[(k + 1) % 4];
        area2 += a.x * b.y - b.x * a.y;
    }
    // With z as the second axis a positive sum means clockwise from above. Half sizes of 1 in an
    // unmirrored frame give -8 and stay; a mirrored one gives +8, and swapping corners 1 and 3
    // reverses the order while corner 0 stays first.
    if (area2 > 0.f) std::swap(v.corners[1], v.corners[3]);
    v.minY = minY;
    v.maxY = maxY;
    v.area = area;
    volumes.push_back(v);
}

void NavMeshGeometry::AddVolumes(const Scene& scene, const NavMeshBuildSettings& settings) {
    std::vector<NavMeshModifierVolume*> found;
    for (const auto& obj : scene.objects()) {
        if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
        found.clear();
        obj->GetComponents<NavMeshModifierVolume>(found);
        for (NavMeshModifierVolume* m : found) {
            if (!m->enabled()) continue;
            // A name wins over the number; either way the result must pass the range check below.
            const int area = m->areaName.empty() ? m->area : settings.AreaFromName(m->areaName);
            if (area < 0 || area >= NavMeshBuildSettings::kMaxAreas) {
                Debug::LogWarning("NavMesh: unknown area '" + m->areaName + "' on " + obj->name());
                continue;
            }
            AddVolume(obj->transform()->localToWorldMatrix(), m->center, m->size, area);
        }
    }
}

} // namespace engine
