#pragma once
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/JointPose.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class BlendShapeRenderer;

// What a layer plays: a state, its progress and its share of the layer's pose.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.f; // 1 per pass through the state's motion; keeps counting past 1
    float length = 0.f;         // seconds of one pass at speed 1
    float weight = 0.f;         // share in the layer's pose; current + next sum to 1
    bool loop = false;
    bool valid() const { return !name.empty(); }
};

// Plays an AnimatorController on the joints below its object: the joints are found by name (the
// clips' track names) on the first evaluation after the controller is set, or on Rebind(), and their
// rest pose is what they had then. Each frame (LateUpdate, on game time times `speed`) every layer advances
// its state, takes the first transition whose conditions hold, and the layers' poses are put on the joints;
// joints no state moves return to their rest pose (blend shapes no state moves are left alone). A trigger
// stays set until a transition consumes it.
//
// Fields from content: "controller" (a controller name), "speed", "updateMode" ("Normal" or
// "UnscaledTime").
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    // The id of a parameter name (FNV-1a); the int overloads below take it.
    static int StringToHash(std::string_view name);

    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // Unknown names or a parameter of another type are ignored (logged once per name).
    void SetBool(const std::string& name, bool value) { SetBool(IdOf(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const { return GetBool(IdOf(name)); }
    bool GetBool(int id) const; // also reads whether a trigger is set
    void SetFloat(const std::string& name, float value) { SetFloat(IdOf(name), value); }
    void SetFloat(int id, float value);
    // Moves the parameter towards `value`, closing ~63 % of the gap per `dampTime` seconds.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
        SetFloat(IdOf(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const { return GetFloat(IdOf(name)); }
    float GetFloat(int id) const;
    void SetInteger(const std::string& name, int value) { SetInteger(IdOf(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name) const { return GetInteger(IdOf(name)); }
    int GetInteger(int id) const;
    void SetTrigger(const std::string& name) { SetTrigger(IdOf(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(IdOf(name)); }
    void ResetTrigger(int id);
    bool HasParameter(const std::string& name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // -1 when there is none.
    int GetLayerIndex(const std::string& layer) const;
    float GetLayerWeight(int layer) const;
    // 0..1; the base layer always weighs 1.
    void SetLayerWeight(int layer, float weight);

    // The state the layer is in (the source while a transition runs); empty without a controller.
    const std::string& currentStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The transition's target, or an invalid info.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    // Switches at once (no blend) to `state` at `normalizedTime`; false when there is no such state.
    bool Play(const std::string& state, int layer = 0, float normalizedTime = 0.f);
    // Blends to `state` over `duration` seconds.
    bool CrossFade(const std::string& state, float duration, int layer = 0);

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = std::isfinite(s) ? std::max(0.f, s) : 1.f; }
    UpdateMode updateMode = UpdateMode::Normal;

    // Finds the joints again and takes their current local pose as the rest pose.
    void Rebind();
    // Joints found by the last bind.
    int boundJointCount() const { return static_cast<int>(joints_.size()); }
    // Advances by `deltaTime` seconds (before `speed`) and poses the joints; LateUpdate calls it.
    void Evaluate(float deltaTime);
    // Advances the state machine and raises its events like Evaluate, but leaves the joints and blend
    // shapes as they are: for runs where nothing is drawn.
    void Step(float deltaTime);

    // Both raised at the end of the evaluation that saw them, after the pose is on the joints.
    // Clip events of the playing states as their times pass: the event's name.
    Event<const std::string&> onAnimationEvent;
    // A layer entered a state (a transition began, or Play/CrossFade): layer index, state name.
    Event<int, const std::string&> onStateEnter;

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
    void Awake() override;
    void LateUpdate() override;

private:
    struct Joint {
        std::string name;
        Ref<GameObject> object;
        JointPose rest;
    };
    struct ShapeBinding {
        int joint = -1;
        int shape = 0;
        Ref<BlendShapeRenderer> renderer;
        float rest = 0.f;
    };
    // A clip's tracks mapped to bound joints and shape bindings.
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::vector<int> trackJoint;                     // per track, -1: not bound
        std::vector<std::vector<int>> trackShapeBinding; // per track, per blend shape curve
    };
    struct Playing {
        int state = -1;
        float time = 0.f; // normalized
    };
    struct LayerRuntime {
        Playing current, next;
        float elapsed = 0.f, duration = 0.f; // of the running transition
        float weight = 1.f;
        std::vector<uint8_t> mask; // per bound joint
        // The layer's transitions in their order: from any state, and per source state.
        std::vector<const AnimatorTransition*> fromAny;
        std::vector<std::vector<const AnimatorTransition*>> fromState;
    };
    struct Pose {
        std::vector<JointPose> joints;
        std::vector<uint8_t> moved;
        std::vector<float> shapes;
        std::vector<uint8_t> shaped;
        void Reset(const Animator& a);
    };

    int Param(int id, AnimatorParameterType type) const;
    // The id of a name; an unknown name is logged once by name.
    int IdOf(const std::string& name) const;
    const AnimatorState* State(int layer, int state) const;
    float StateLength(const AnimatorState& s) const;
    float StateSpeed(const AnimatorState& s) const;
    // A state's motions blend along one parameter: at most two neighbours carry weight.
    struct MotionBlend {
        size_t low = 0, high = 0; // the motions in the blend (the same one when it stands alone)
        float t = 0.f;            // the high motion's share
        float Weight(size_t m) const { return (m == low ? 1.f - t : 0.f) + (m == high ? t : 0.f); }
        size_t Main() const { return t > 0.5f ? high : low; }
    };
    MotionBlend MotionWeights(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Advance(int layer, float dt);
    void AdvanceLayers(float deltaTime);
    void RaisePending();
    void Enter(int layer, int state, float duration);
    void FireEvents(const AnimatorState& s, float fromNormalized, float toNormalized);
    void SampleState(const AnimatorState& s, float normalizedTime, Pose& out, Pose& scratch);
    void SampleLayer(int layer, Pose& out);
    void ApplyPose(const Pose& pose);
    const ClipBinding* Binding(const AnimationClip* clip) const;
    void WarnOnce(const std::string& what) const;

    AnimatorControllerPtr controller_;
    std::vector<float> values_; // per parameter; bools and triggers as 0/1
    std::vector<LayerRuntime> layers_;
    std::vector<Joint> joints_;
    std::vector<ShapeBinding> shapes_;
    std::vector<ClipBinding> bindings_;
    Pose result_, layerPose_, scratch_, scratch2_;
    float speed_ = 1.f;
    bool bound_ = false;
    std::vector<std::string> pendingEvents_;
    std::vector<std::pair<int, std::string>> pendingEntries_;
    mutable std::vector<std::string> warned_;
    mutable int reportedId_ = 0; // unknown id already logged by its name
};

} // namespace engine
