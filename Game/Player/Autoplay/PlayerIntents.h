#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

// What a scripted player can do, each through the same input a person gives: walking moves the
// controller's stick along a path over the navigation mesh, looking moves the look axes, interacting
// presses the hands' buttons on what the crosshair aims at, a tap at the till goes through its screen
// point. Steering runs in the frame's input phase, so the controller reads it like a stick.
class PlayerIntents {
public:
    PlayerIntents();
    ~PlayerIntents();
    PlayerIntents(const PlayerIntents&) = delete;
    PlayerIntents& operator=(const PlayerIntents&) = delete;

    // Walks until the body stands within `within` metres of `point` (on the floor plane). Fails when
    // there is no path or the body makes no progress.
    engine::Routine WalkTo(engine::Vector3 point, float within = 0.6f);
    // Walks to a spot about `distance` metres from `point` on the mesh from where the eyes see `target`
    // (or something inside it) at `point`, the nearest by path; then looks at it.
    engine::Routine Approach(engine::GameObject* target, engine::Vector3 point, float distance = 1.3f);
    // An approach to `target` found no spot lately (it is tried again after kRetrySeconds).
    bool Unreachable(engine::GameObject* target) const;
    // Turns body and view until the crosshair points at `point`.
    engine::Routine LookAt(engine::Vector3 point);
    // Looks at `point` and presses the interact button once the crosshair rests on `target` (or
    // something inside it). `hold` keeps the button down for that long (a hold-to-pick-up).
    engine::Routine Interact(engine::GameObject* target, engine::Vector3 point, float hold = 0.f);
    // Presses a button through its handler when it is on screen and enabled.
    bool Press(engine::Button* button);
    bool Press(const std::string& path);
    // Taps the screen where `world` shows through the till's view; true when the till took the tap.
    bool TapAt(const engine::Vector3& world);
    // Middle of what can be aimed at on `g`: its first live collider's bounds, else its position.
    static engine::Vector3 CentreOf(engine::GameObject* g);
    // The crosshair rests on `target` or on something inside it.
    static bool Aims(engine::GameObject* target);

    // The last walk, look or interaction reached its goal.
    bool succeeded() const { return ok_; }
    const std::string& lastFailure() const { return failure_; }
    // Stops walking and turning and lets go of the stick.
    void Stop();
    // Any walk or look under way ends (unreached) once `when` holds; an empty one cancels nothing.
    void CancelWhen(std::function<bool()> when) { cancel_ = std::move(when); }
    float metresWalked() const { return walked_; }
    int taps() const { return taps_; }

    // Degrees per second the view turns at most, metres within which a path corner counts as reached.
    static constexpr float kTurnRate = 220.f;
    static constexpr float kCornerRadius = 0.3f;
    static constexpr float kStuckSeconds = 2.5f;
    static constexpr double kRetrySeconds = 60.0;

private:
    enum class Mode { Idle, Walk, Look };
    void Steer();
    void SteerWalk(float dt);
    bool SteerLook(const engine::Vector3& point, float dt, float tolerance);
    bool PlanPath();
    void Fail(std::string why);
    struct Sight {
        engine::Vector3 stand, aim;
    };
    std::vector<Sight> StandingSpots(engine::GameObject* target, engine::Vector3 point, float distance) const;

    int system_ = -1;
    std::function<bool()> cancel_;
    Mode mode_ = Mode::Idle;
    engine::Vector3 goal_{0.f}, lookPoint_{0.f}, lastPos_{0.f};
    float within_ = 0.6f;
    std::vector<engine::Vector3> corners_;
    size_t corner_ = 0;
    float bestDistance_ = 0.f, stuckFor_ = 0.f, sidestep_ = 0.f;
    int replans_ = 0;
    bool ok_ = false;
    std::string failure_;
    float walked_ = 0.f;
    int taps_ = 0;
    engine::Ref<engine::GameObject> approached_;
    engine::Vector3 approachAim_{0.f};
    mutable std::vector<std::pair<engine::Ref<engine::GameObject>, double>> unreachable_;
};
