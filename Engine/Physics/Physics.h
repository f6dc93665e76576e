#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/RaycastHit.h"
#include <vector>

namespace engine {

class Collider;

// World queries. Only colliders whose object's layer is in `layerMask` are seen; triggers only when
// `hitTriggers` is set. Distances are clamped to kMaxDistance.
class Physics {
public:
    static constexpr float kMaxDistance = 10000.f;

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, bool hitTriggers = false);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxDistance,
                        int layerMask = LayerMask::kEverything, bool hitTriggers = false);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxDistance,
                                              int layerMask = LayerMask::kEverything,
                                              bool hitTriggers = false);
    // Sweeps a sphere; a collider already touching at the start is reported at distance 0.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kMaxDistance, int layerMask = LayerMask::kEverything,
                           bool hitTriggers = false);
    // Sweeps an upright capsule between the centres of its two end spheres.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = kMaxDistance,
                            int layerMask = LayerMask::kEverything, bool hitTriggers = false);
    // Colliders overlapping the volume (touching alone does not count).
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = LayerMask::kEverything,
                                                bool hitTriggers = false);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             int layerMask = LayerMask::kEverything,
                                             bool hitTriggers = false);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                         int layerMask = LayerMask::kEverything, bool hitTriggers = false);

    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    static void SyncTransforms();
};

} // namespace engine
