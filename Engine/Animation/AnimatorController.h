#pragma once
#include "Engine/Animation/AnimationClip.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0; // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.f; // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

// From one state (or any state) to another once every condition holds and, with an exit time, once the
// source state's normalized time passes it. The cross-fade lasts `duration` seconds.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f; // in normalized time of the source state
    float duration = 0.25f;
    bool canTransitionToSelf = false; // any-state transitions only
};

// One motion of a 1D blend: the clip full at `threshold`, blended linearly with its neighbours.
struct AnimatorMotion {
    AnimationClipPtr clip;
    float threshold = 0.f;
};

// Plays one clip, or a 1D blend of clips by a float parameter (their normalized times kept in step).
struct AnimatorState {
    std::string name;
    std::vector<AnimatorMotion> motions; // one without a blend parameter
    int blendParameter = -1;             // float parameter index, -1: no blend
    float speed = 1.f;
    int speedParameter = -1; // float parameter multiplying the speed, -1: none
    bool loop() const;
};

// Layers after the first override the layers below on the joints their states move, by their weight,
// limited to `mask` (joint names, each with the joints below it; empty: every joint).
struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.f;
    std::vector<std::string> mask;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int FindState(const std::string& state) const;
};

// Parameters, layers, states and transitions as data, read from
// Content/Animations/Controllers/<name>.json. Shared read-only by every Animator using it.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Untrusted content: a state's unknown clip, a condition on an unknown parameter or a transition to an
    // unknown state is logged and left out; the result always has one layer with at least one state.
    static std::shared_ptr<const AnimatorController> FromJson(const std::string& name,
                                                              const nlohmann::json& j);
    // Content/Animations/Controllers/<name>.json with its clips; null (logged) when missing or malformed.
    // Each call reads the clips anew: load once and share the result between figures.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);

    // Index of the parameter with this hash, or -1.
    int FindParameter(int id) const;
    // Every clip the states play, once.
    std::vector<AnimationClipPtr> clips() const;

private:
    std::unordered_map<int, int> byId_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace engine
