#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Tween/Tweener.h"
#include <functional>

namespace engine {

class Transform;

// Tweens and delayed calls, advanced once per frame in the player loop's Tweens phase (after
// Update and routines). Tweens run on game time unless SetUpdate(true). A tween's start value is
// taken when it starts playing (after its delay); it reaches its end value exactly. Tweens on a
// transform stop silently when its GameObject is destroyed; To() tweens after SetLink(object).
// A zero duration completes on the tween's first update.
class Tween {
public:
    static Tweener Move(Transform* t, const Vector3& worldTarget, float duration);
    static Tweener LocalMove(Transform* t, const Vector3& localTarget, float duration);
    // Shortest way to the target rotation.
    static Tweener Rotate(Transform* t, const Vector3& worldEuler, float duration);
    static Tweener Rotate(Transform* t, const Quaternion& worldTarget, float duration);
    static Tweener LocalRotate(Transform* t, const Vector3& localEuler, float duration);
    static Tweener LocalRotate(Transform* t, const Quaternion& localTarget, float duration);
    // Turns by the given Euler angles on top of the start rotation; may exceed 360 degrees (spins).
    static Tweener LocalRotateBy(Transform* t, const Vector3& eulerDelta, float duration);
    static Tweener Scale(Transform* t, const Vector3& localScale, float duration);
    static Tweener Scale(Transform* t, float uniformScale, float duration);

    // Any value through a getter and a setter (fades, fills, scroll positions).
    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration);
    static Tweener To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      const Vector3& end, float duration);
    static Tweener To(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                      const Vector4& end, float duration);

    // Calls fn after `seconds` of game time (SetUpdate(true) for real time).
    static Tweener DelayedCall(float seconds, std::function<void()> fn);

    // Stops every tween whose target is `target` (a Transform, its GameObject, or a SetTarget key).
    // With complete, each jumps to its end and calls OnComplete. Returns how many were stopped.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static int activeCount();

    // Registers the runner with the player loop; done on first use as well.
    static void Install();
    // Drops every tween without callbacks and unregisters the runner (between tests).
    static void Clear();
    // One step of every tween; the player loop calls it.
    static void Update();
};

} // namespace engine
