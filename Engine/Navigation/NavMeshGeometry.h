#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Physics/LayerMask.h"
#include <vector>

namespace engine {

class Scene;
class Collider;
struct NavMeshBuildSettings;

// A box, turned about Y only, whose floor gets `area` (see NavMeshBuildSettings::areas).
struct NavMeshAreaVolume {
    Vector2 corners[4]; // footprint (x, z), counter-clockwise seen from above
    float minY = 0.f;
    float maxY = 0.f;
    int area = 0;
};

// World-space triangle soup the navigation mesh is voxelised from.
class NavMeshGeometry {
public:
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<bool> walkable;  // per triangle: false for geometry that only blocks
    Vector3 boundsMin{0.f};
    Vector3 boundsMax{0.f};
    std::vector<NavMeshAreaVolume> volumes; // later ones win where they overlap

    // Adds the static, enabled, non-trigger colliders of active objects on `layers`. Colliders on a
    // rigidbody (moving or kinematic) or under a navigation obstacle are left out: they carve instead;
    // so are those of agents.
    // Colliders on `blocking` layers (and not on `layers`) block without being walkable.
    void AddScene(const Scene& scene, LayerMask layers, LayerMask blocking = 0);
    // Adds one collider's shape; false for shapes it cannot describe.
    bool AddCollider(const Collider& collider, bool canWalk = true);
    // Adds the enabled area volumes of active objects; areas are looked up by name in `settings`.
    void AddVolumes(const Scene& scene, const NavMeshBuildSettings& settings);
    // A box of `size` around `center` in the frame `toWorld` (its yaw only).
    void AddVolume(const Matrix4& toWorld, const Vector3& center, const Vector3& size, int area);
    void AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size, bool canWalk = true);
    void AddTriangles(const Matrix4& toWorld, const std::vector<Vector3>& verts,
                      const std::vector<uint32_t>& indices, bool canWalk = true);

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

private:
    int AddVertex(const Vector3& p);
};

} // namespace engine
