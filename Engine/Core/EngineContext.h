#pragma once
#include <array>
#include <cstddef>
#include <memory>

namespace engine {

// Owns the per-run state of every engine subsystem. The static APIs of the subsystems
// (SceneManager, PlayerLoop, RoutineScheduler, PhysicsWorld, NavMesh, UISystem, AudioSystem, Tween,
// Input, Time, ...) act on the current context. Subsystems are built in Slot order and torn down
// in reverse: scenes and their components first, while everything they unregister from still exists.
class EngineContext {
public:
    // Construction order; teardown runs backwards.
    enum class Slot {
        Time,
        Random,
        PlayerLoop,
        Input,
        Screen,
        AppEvents,
        Haptics,
        Physics,
        Navigation,
        Audio,
        AudioSources,
        Tweens,
        UI,
        Render,
        Http,
        Routines,
        Scenes,
        Count
    };

    // The state one subsystem keeps for one context.
    struct Subsystem {
        Subsystem() = default;
        Subsystem(const Subsystem&) = default;
        Subsystem& operator=(const Subsystem&) = default;
        virtual ~Subsystem() = default;
        // Called in teardown order while every other subsystem of the context still exists.
        virtual void Shutdown() {}
    };

    // Builds every subsystem. Becomes current when no context is.
    EngineContext();
    // Tears down with itself current. If it was current, the live context made current most
    // recently takes over.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // Routes the static APIs to this context until another is made current or this one ends.
    void MakeCurrent();
    bool isCurrent() const { return current_ == this; }

    // The current context. Code that runs with none (a tool that never made one, a static
    // destructor after the run's context ended) gets a context that is never torn down.
    static EngineContext& Current() { return current_ ? *current_ : Fallback(); }
    static EngineContext* TryCurrent() { return current_; }

    template <class T> T& get(Slot s) { return static_cast<T&>(*slots_[static_cast<size_t>(s)]); }

private:
    static EngineContext& Fallback();
    void Teardown();

    std::array<std::unique_ptr<Subsystem>, static_cast<size_t>(Slot::Count)> slots_;
    unsigned long long madeCurrent_ = 0; // when it last became current; 0: never
    EngineContext* nextLive_ = nullptr;  // intrusive list of live contexts
    // Trivially destructible, so contexts ending in static destructors can still use them.
    static inline EngineContext* current_ = nullptr;
    static inline EngineContext* firstLive_ = nullptr;
    static inline unsigned long long clock_ = 0;
};

} // namespace engine
