#pragma once
#include <functional>
#include <vector>

namespace engine {

// One frame: input -> fixed steps (FixedUpdate, physics, contacts) -> Update -> routines -> tweens ->
// LateUpdate -> UI -> render -> deferred destroys and scene switches.
class PlayerLoop {
public:
    enum class Phase {
        Input,
        FixedUpdate,
        PhysicsStep,
        AfterPhysics,
        Update,
        Tweens,
        LateUpdate,
        UI,
        Render,
        EndOfFrame
    };
    using System = std::function<void()>;

    // Within a phase systems run by priority (lower first), ties by id. The engine's own systems:
    struct Priority {
        static constexpr int UIInput = 100;     // Input: pointer routing to widgets
        static constexpr int PhysicsStep = 100; // PhysicsStep: simulation, then trigger/contact callbacks
        static constexpr int Navigation = 100;  // Update: obstacles, tile rebuilds, crowd
        static constexpr int HttpReplies = 200; // Update: finished requests' callbacks
        static constexpr int Tweens = 100;      // Tweens
        static constexpr int Audio = 200;       // Tweens: voice fades, after tweens set volumes
        static constexpr int UILayout = 100;    // UI: layout and draw list
        static constexpr int Render = 100;      // Render
        static constexpr int Default = 1000;    // game, monetization and tools
    };

    // A system added while its phase runs starts with the next run of that phase; a removed one
    // never runs again.
    static int AddSystem(Phase phase, int priority, System s);
    static void RemoveSystem(int id);
    static bool HasSystem(int id);
    static void RunFrame(double unscaledDelta);
    static void Reset();
};

} // namespace engine
