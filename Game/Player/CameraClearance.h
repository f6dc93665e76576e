#pragma once
#include "Engine/Core/Math.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// The space right in front of the eyes that the near plane cuts away: nothing drawn may reach into it,
// or the view shows the inside of whatever it is (a wall, a door frame, the placement preview).
class CameraClearance {
public:
    // Widest screen the game is drawn on (32:9); the near plane's corners reach furthest there.
    static constexpr float kWidestAspect = 32.f / 9.f;

    // Distance from the camera to the corners of its near plane at `aspect`.
    static float NearReach(const engine::Camera& camera, float aspect = kWidestAspect);
    // The largest near plane whose corners stay within `clearance` metres of the camera.
    static float NearPlaneWithin(const engine::Camera& camera, float clearance, float aspect = kWidestAspect);

    // World box of the active mesh renderers under `object`; false when it draws nothing.
    static bool DrawnBounds(const engine::GameObject& object, engine::Vector3& min, engine::Vector3& max);
    // How far the box [min, max] must move along the level direction `dir` to stay more than `reach` from
    // `eye` (0 when it already does; `dir` must not be vertical).
    static float PushOut(const engine::Vector3& eye, engine::Vector3 dir, const engine::Vector3& min,
                         const engine::Vector3& max, float reach);
    // Moves `object` away along the camera's level heading until what it draws is clear of the near volume,
    // and at least `minDistance` from the camera.
    static void KeepOutOfNearVolume(engine::GameObject& object, const engine::Camera& camera,
                                    float minDistance = 0.f);
};
