#pragma once
#include <functional>
#include <vector>

namespace engine {

// One frame: input -> fixed steps (FixedUpdate, physics, contacts) -> Update -> routines -> tweens ->
// LateUpdate -> UI -> render -> deferred destroys and scene switches.
class PlayerLoop {
public:
    enum class Phase { Input, FixedUpdate, PhysicsStep, AfterPhysics, Update, Tweens, LateUpdate, UI, Render, EndOfFrame };
    using System = std::function<void()>;

    static int AddSystem(Phase phase, System s);
    static void RemoveSystem(int id);
    static bool HasSystem(int id);
    static void RunFrame(double unscaledDelta);
    static void Reset();
};

} // namespace engine
