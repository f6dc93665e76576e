/*
 * Plays a controller's state machine and writes the blended pose to the joints and blend shapes
 * below its object. An update runs in a fixed order: bind names if needed, advance the clocks and
 * transitions of the layers, mix the layers into one pose, apply it, then raise the queued events.
 * Parameters sit in values_, in the order of the controller's parameters; setters write them, and
 * transitions, blends and speeds read them. State times are normalized: 1.0 is one pass of the
 * state, and they go on counting past it.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(Animator);

namespace {

const std::string kNoName;
constexpr float kMinLength = 1.f / 60.f;
constexpr int kMaxEventPasses = 4; // a long frame fires a looping event at most this often

// Searches depth first, starting with t itself; when names repeat, the first match in child order
// wins.
Transform* FindBelow(Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (Transform* c : t->children())
        if (Transform* f = FindBelow(c, name)) return f;
    return nullptr;
}

} // namespace

// 32-bit FNV-1a. The result may be negative, so a parameter id is not an index; Param turns it
// into one.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Parameters and layers return to their defaults, queued events are dropped, and the joints are
// bound again at the next update. The per-layer lists hold pointers into the controller's
// transitions, so controller_ has to stay alive and unchanged while they are used.
void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    pendingEvents_.clear();
    pendingEntries_.clear();
    bound_ = false;
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) {
        LayerRuntime r;
        r.current.state = l.defaultState;
        r.weight = l.defaultWeight;
        r.fromState.resize(l.states.size());
        // Transitions are grouped by source state, so Advance looks only at those that can apply.
        // Each list keeps the controller's order, which is the priority. One whose source state
        // does not exist is left out.
        for (const auto& t : l.transitions) {
            if (t.from == AnimatorTransition::kAnyState)
                r.fromAny.push_back(&t);
            else if (t.from >= 0 && static_cast<size_t>(t.from) < l.states.size())
                r.fromState[static_cast<size_t>(t.from)].push_back(&t);
        }
        layers_.push_back(std::move(r));
    }
    // The base layer has full weight whatever its default, and SetLayerWeight refuses to change
    // it.
    if (!layers_.empty()) layers_.front().weight = 1.f;
}

// The same bad call can come every frame, so each distinct message is logged once, and after 32 of
// them no more are logged.
void Animator::WarnOnce(const std::string& what) const {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end() || warned_.size() >= 32) return;
    warned_.push_back(what);
    Debug::LogWarning("Animator on " + (gameObject() ? gameObject()->name() : std::string("?")) + ": " +
                      what);
}

// Still returns the id of an unknown name. reportedId_ keeps Param from warning again, without the
// name, about the id reported last.
int Animator::IdOf(const std::string& name) const {
    const int id = StringToHash(name);
    if (controller_ && controller_->FindParameter(id) < 0) {
        WarnOnce("no parameter '" + name.substr(0, 64) + "'");
        reportedId_ = id;
    }
    return id;
}

// Returns an index into values_, or -1 when the id is unknown or of another type; setters then do
// nothing and getters return a zero value. A trigger may be used as a bool, but not a bool as a
// trigger.
int Animator::Param(int id, AnimatorParameterType type) const {
    const int i = controller_ ? controller_->FindParameter(id) : -1;
    if (i < 0) {
        if (controller_ && id != reportedId_) WarnOnce("no parameter with id " + std::to_string(id));
        return -1;
    }
    const auto t = controller_->parameters[static_cast<size_t>(i)].type;
    const bool ok = t == type || (type == AnimatorParameterType::Bool && t == AnimatorParameterType::Trigger);
    if (!ok) {
        WarnOnce("parameter '" + controller_->parameters[static_cast<size_t>(i)].name +
                 "' is of another type");
        return -1;
    }
    return i;
}

void Animator::SetBool(int id, bool value) {
    if (int i = Param(id, AnimatorParameterType::Bool); i >= 0)
        values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(int id) const {
    const int i = Param(id, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}
void Animator::SetFloat(int id, float value) {
    if (!std::isfinite(value)) return;
    if (int i = Param(id, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
// Covers a share of the remaining distance that depends on the time passed, so two half steps end
// where one full step does. From 0 towards 1 with dampTime 0.1 and deltaTime 0.1 the value becomes
// about 0.63.
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    const int i = Param(id, AnimatorParameterType::Float);
    if (i < 0 || !std::isfinite(value)) return;
    float& v = values_[static_cast<size_t>(i)];
    if (!(dampTime > 0.f) || !std::isfinite(deltaTime)) {
        v = value;
        return;
    }
    v += (value - v) * (1.f - std::exp(-std::max(deltaTime, 0.f) / dampTime));
}
float Animator::GetFloat(int id) const {
    const int i = Param(id, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}
void Animator::SetInteger(int id, int value) {
    if (int i = Param(id, AnimatorParameterType::Int); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(int id) const {
    const int i = Param(id, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
// The trigger stays set across updates; Advance clears it when a transition that tests it is
// taken.
void Animator::SetTrigger(int id) {
    if (int i = Param(id, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(int id) {
    if (int i = Param(id, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0.f;
}
bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(StringToHash(name)) >= 0;
}

int Animator::GetLayerIndex(const std::string& layer) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == layer) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount() || !std::isfinite(weight)) return;
    layers_[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

// Null for a negative state too, which is how Advance and SampleLayer see that no transition is
// running.
const AnimatorState* Animator::State(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= layerCount() || state < 0) return nullptr;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    return state < static_cast<int>(states.size()) ? &states[static_cast<size_t>(state)] : nullptr;
}

const std::string& Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoName;
    const AnimatorState* s = State(layer, layers_[static_cast<size_t>(layer)].current.state);
    return s ? s->name : kNoName;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next.state >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState* s = State(layer, L.current.state);
    if (!s) return {};
    // Weight left to the outgoing state: 0.1 s into a 0.4 s transition gives 0.75 here and 0.25
    // for the next state. The duration is above zero whenever next is set, see Enter.
    const float w = L.next.state >= 0 ? 1.f - std::clamp(L.elapsed / L.duration, 0.f, 1.f) : 1.f;
    return {s->name, L.current.time, StateLength(*s), w, s->loop()};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState* s = State(layer, L.next.state);
    if (!s) return {};
    return {s->name, L.next.time, StateLength(*s), std::clamp(L.elapsed / L.duration, 0.f, 1.f), s->loop()};
}

// Cuts to the state at once and drops a running transition. The entry is only queued, so
// onStateEnter is raised by the next Step or Evaluate.
bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return false;
    const int s = controller_->layers[static_cast<size_t>(layer)].FindState(state);
    if (s < 0) return false;
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    L.current = {s, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f};
    L.next = {};
    pendingEntries_.emplace_back(layer, state);
    return true;
}

bool Animator::CrossFade(const std::string& state, float duration, int layer) {
    if (layer < 0 || layer >= layerCount()) return false;
    const int s = controller_->layers[static_cast<size_t>(layer)].FindState(state);
    if (s < 0) return false;
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    // A layer holds at most two states, so the target of the running transition becomes the start
    // of the new one and the state it was leaving drops out.
    if (L.next.state >= 0) L.current = L.next;
    Enter(layer, s, std::isfinite(duration) ? duration : 0.f);
    return true;
}

// state must be a valid index, as its name is read without a null check. A duration of zero or
// less is a cut and leaves next empty, so code that divides by L.duration during a transition sees
// only positive values.
void Animator::Enter(int layer, int state, float duration) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    if (duration <= 0.f) {
        L.current = {state, 0.f};
        L.next = {};
    } else {
        L.next = {state, 0.f};
        L.elapsed = 0.f;
        L.duration = duration;
    }
    pendingEntries_.emplace_back(layer, State(layer, state)->name);
}

float Animator::StateLength(const AnimatorState& s) const {
    if (s.motions.empty()) return 1.f;
    const MotionBlend w = MotionWeights(s);
    auto length = [&](size_t m) { return s.motions[m].clip ? s.motions[m].clip->length : 0.f; };
    const float len = w.low == w.high ? length(w.low) : (1.f - w.t) * length(w.low) + w.t * length(w.high);
    return std::max(len, kMinLength);
}

// A negative or non-finite product counts as 0, which freezes the state's time.
float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0) v *= values_[static_cast<size_t>(s.speedParameter)];
    return std::isfinite(v) ? std::max(v, 0.f) : 0.f;
}

// Picks the two motions around the blend parameter, which needs thresholds in ascending order.
// With thresholds 0, 2 and 6 a value of 3 gives motions 1 and 2 with t = 0.25; from the last
// threshold on, the last motion plays alone.
Animator::MotionBlend Animator::MotionWeights(const AnimatorState& s) const {
    const size_t n = s.motions.size();
    if (n <= 1 || s.blendParameter < 0) return {};
    const float v = values_[static_cast<size_t>(s.blendParameter)];
    if (!(v > s.motions.front().threshold)) return {};
    if (v >= s.motions.back().threshold) return {n - 1, n - 1, 0.f};
    size_t i = 0;
    while (i + 1 < n && s.motions[i + 1].threshold <= v)
        ++i;
    const float span = s.motions[i + 1].threshold - s.motions[i].threshold;
    return {i, i + 1, span > 0.f ? (v - s.motions[i].threshold) / span : 1.f};
}

// All conditions must hold; an empty list holds, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt =
            controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v != 0.f;
            break;
        case AnimatorConditionMode::IfNot:
            ok = v == 0.f;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = isInt ? std::lround(v) == std::lround(c.threshold) : v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = isInt ? std::lround(v) != std::lround(c.threshold) : v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Moves the state clocks and queues their events first, then starts at most one new transition.
// Events therefore belong to the state that was playing during dt, not to the one entered at its
// end.
void Animator::Advance(int layer, float dt) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState* cur = State(layer, L.current.state);
    if (!cur) return;
    const float prev = L.current.time;
    // Seconds become passes: dt = 0.1 at speed 1 in a 2 s state adds 0.05.
    L.current.time += dt * StateSpeed(*cur) / StateLength(*cur);
    FireEvents(*cur, prev, L.current.time);
    if (const AnimatorState* next = State(layer, L.next.state)) {
        const float from = L.next.time;
        L.next.time += dt * StateSpeed(*next) / StateLength(*next);
        FireEvents(*next, from, L.next.time);
        L.elapsed += dt;
        if (L.elapsed >= L.duration) {
            // The new state keeps the time it gathered during the fade, so its motion runs on
            // without a jump.
            L.current = L.next;
            L.next = {};
        }
        return; // a running transition is not interrupted
    }
    // With no time passed no transition starts, so a trigger set meanwhile waits for the next real
    // step.
    if (dt <= 0.f) return;
    const float now = L.current.time;
    const bool loop = cur->loop();
    using List = std::vector<const AnimatorTransition*>;
    const List* fromCurrent =
        L.current.state >= 0 && static_cast<size_t>(L.current.state) < L.fromState.size()
            ? &L.fromState[static_cast<size_t>(L.current.state)]
            : nullptr;
    // Any-state transitions come before those of the current state, and the first that passes is
    // taken.
    for (const List* list : {static_cast<const List*>(&L.fromAny), fromCurrent}) {
        if (!list) continue;
        for (const AnimatorTransition* tp : *list) {
            const AnimatorTransition& t = *tp;
            const bool any = t.from == AnimatorTransition::kAnyState;
            // Without this, an any-state transition whose conditions stay true would restart its
            // target again and again.
            if (any && t.to == L.current.state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime) {
                // A loop has to cross the exit time during this step: 0.85 to 0.95 crosses 0.9, as
                // the floor goes from -1 to 0. If the conditions fail then, the next chance is one
                // pass later. The extra case covers exit time 0 in the first step, which crosses
                // nothing. A state that does not loop can leave at any step after the exit time.
                const bool passed = loop ? std::floor(now - t.exitTime) > std::floor(prev - t.exitTime) ||
                                               (prev == 0.f && t.exitTime == 0.f)
                                         : now >= t.exitTime;
                if (!passed) continue;
            }
            if (!ConditionsHold(t)) continue;
            // Triggers are used up only once the transition is certain; one that failed a
            // condition leaves them set for others.
            for (const auto& c : t.conditions)
                if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    values_[static_cast<size_t>(c.parameter)] = 0.f;
            Enter(layer, t.to, t.duration);
            return;
        }
    }
}

// Covers the half-open span from <= at < to, so an event on the border of two steps fires once.
// For a loop k counts passes: at = 0.5 with a step from 0.9 to 1.6 starts at k = ceil(0.4) = 1 and
// fires for 1.5.
void Animator::FireEvents(const AnimatorState& s, float from, float to) {
    if (!(to > from) || s.motions.empty()) return;
    // In a blend only one motion sends its events, so a cue present in both clips is not doubled.
    const size_t main = MotionWeights(s).Main();
    if (!s.motions[main].clip) return;
    const AnimationClip& clip = *s.motions[main].clip;
    for (const auto& e : clip.events) {
        const float at = e.time / clip.length;
        if (!clip.loop) {
            if (from <= at && at < to) pendingEvents_.push_back(e.name);
            continue;
        }
        int passes = 0;
        for (float k = std::ceil(from - at); k + at < to && passes < kMaxEventPasses; k += 1.f, ++passes)
            pendingEvents_.push_back(e.name);
    }
}

// Starts from the rest values with nothing marked as moved. The sizes follow joints_ and shapes_,
// so after a Rebind a pose must be reset before it is indexed.
void Animator::Pose::Reset(const Animator& a) {
    joints.resize(a.joints_.size());
    for (size_t i = 0; i < joints.size(); ++i)
        joints[i] = a.joints_[i].rest;
    moved.assign(joints.size(), 0);
    shapes.resize(a.shapes_.size());
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i] = a.shapes_[i].rest;
    shaped.assign(shapes.size(), 0);
}

const Animator::ClipBinding* Animator::Binding(const AnimationClip* clip) const {
    for (const auto& b : bindings_)
        if (b.clip == clip) return &b;
    return nullptr;
}

// Mixes the motions as a running average: the first is sampled straight into out, a later one into
// scratch and then blended in by its share of the weight so far. out and scratch must be different
// poses. Normalized time keeps the clips of a blend at the same phase, whatever their lengths.
void Animator::SampleState(const AnimatorState& s, float normalizedTime, Pose& out, Pose& scratch) {
    out.Reset(*this);
    const MotionBlend w = MotionWeights(s);
    float accumulated = 0.f;
    for (size_t m = 0; m < s.motions.size(); ++m) {
        if (w.Weight(m) <= 0.f || !s.motions[m].clip) continue;
        const AnimationClip& clip = *s.motions[m].clip;
        const ClipBinding* b = Binding(&clip);
        if (!b) continue;
        // A loop uses the fraction of the pass, so 2.25 gives 0.25; other clips hold their last
        // moment.
        const float pass =
            clip.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.f);
        const float t = pass * clip.length;
        const bool first = accumulated == 0.f;
        Pose& target = first ? out : scratch;
        if (!first) target.Reset(*this);
        for (size_t tr = 0; tr < clip.tracks.size(); ++tr) {
            const int j = b->trackJoint[tr];
            if (j >= 0 && clip.tracks[tr].movesJoint()) {
                target.joints[static_cast<size_t>(j)] =
                    clip.SampleJoint(tr, t, joints_[static_cast<size_t>(j)].rest);
                target.moved[static_cast<size_t>(j)] = 1;
            }
            const auto& curves = clip.tracks[tr].blendShapes;
            for (size_t c = 0; c < curves.size(); ++c) {
                const int sb = b->trackShapeBinding[tr][c];
                if (sb < 0) continue;
                target.shapes[static_cast<size_t>(sb)] = curves[c].second.Evaluate(t);
                target.shaped[static_cast<size_t>(sb)] = 1;
            }
        }
        if (!first) {
            const float f = w.Weight(m) / (accumulated + w.Weight(m));
            // A joint moved by only one of the motions blends with the rest pose on the other
            // side, since Reset put it there.
            for (size_t j = 0; j < out.joints.size(); ++j)
                if (scratch.moved[j] || out.moved[j]) {
                    out.joints[j] = JointPose::Blend(out.joints[j], scratch.joints[j], f);
                    out.moved[j] = 1;
                }
            for (size_t k = 0; k < out.shapes.size(); ++k)
                if (scratch.shaped[k] || out.shaped[k]) {
                    out.shapes[k] += (scratch.shapes[k] - out.shapes[k]) * f;
                    out.shaped[k] = 1;
                }
        }
        accumulated += w.Weight(m);
    }
}

void Animator::SampleLayer(int layer, Pose& out) {
    const LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState* cur = State(layer, L.current.state);
    if (!cur) return out.Reset(*this);
    SampleState(*cur, L.current.time, out, scratch_);
    const AnimatorState* next = State(layer, L.next.state);
    if (!next) return;
    // scratch_ can be used again because the first state's result is already in out. The caller's
    // out must be neither scratch pose.
    SampleState(*next, L.next.time, scratch2_, scratch_);
    const float f = std::clamp(L.elapsed / L.duration, 0.f, 1.f);
    for (size_t j = 0; j < out.joints.size(); ++j)
        if (scratch2_.moved[j] || out.moved[j]) {
            out.joints[j] = JointPose::Blend(out.joints[j], scratch2_.joints[j], f);
            out.moved[j] = 1;
        }
    for (size_t k = 0; k < out.shapes.size(); ++k)
        if (scratch2_.shaped[k] || out.shaped[k]) {
            out.shapes[k] += (scratch2_.shapes[k] - out.shapes[k]) * f;
            out.shaped[k] = 1;
        }
}

// Turns names into indices once, so sampling needs no name searches. The rest pose is whatever the
// transforms hold at this moment. The binding lists run parallel to the clip's tracks and curves,
// with -1 for a joint or shape that was not found.
void Animator::Rebind() {
    joints_.clear();
    shapes_.clear();
    bindings_.clear();
    bound_ = true;
    if (!controller_ || !gameObject()) return;
    Transform* root = transform();
    // Adds a joint on first use, so clips that move the same joint share one entry and one rest
    // pose.
    auto jointIndex = [&](const std::string& name) {
        for (size_t i = 0; i < joints_.size(); ++i)
            if (joints_[i].name == name) return static_cast<int>(i);
        Transform* t = FindBelow(root, name);
        if (!t) return -1;
        joints_.push_back({name,
                           Ref<GameObject>(t->gameObject()),
                           {t->localPosition(), t->localRotation(), t->localScale()}});
        return static_cast<int>(joints_.size() - 1);
    };
    for (const auto& clip : controller_->clips()) {
        ClipBinding b;
        b.clip = clip.get();
        for (const auto& track : clip->tracks) {
            const int j = jointIndex(track.joint);
            b.trackJoint.push_back(j);
            std::vector<int> shapeBindings;
            for (const auto& [shape, curve] : track.blendShapes) {
                int found = -1;
                auto* r = j >= 0 ? joints_[static_cast<size_t>(j)].object->GetComponent<BlendShapeRenderer>()
                                 : nullptr;
                if (r && shape < r->blendShapeCount()) {
                    for (size_t i = 0; i < shapes_.size() && found < 0; ++i)
                        if (shapes_[i].joint == j && shapes_[i].shape == shape) found = static_cast<int>(i);
                    if (found < 0) {
                        shapes_.push_back(
                            {j, shape, Ref<BlendShapeRenderer>(r), r->GetBlendShapeWeight(shape)});
                        found = static_cast<int>(shapes_.size() - 1);
                    }
                }
                shapeBindings.push_back(found);
            }
            b.trackShapeBinding.push_back(std::move(shapeBindings));
        }
        bindings_.push_back(std::move(b));
    }
    for (size_t l = 0; l < layers_.size(); ++l) {
        const auto& mask = controller_->layers[l].mask;
        auto& m = layers_[l].mask;
        m.assign(joints_.size(), mask.empty() ? 1 : 0);
        if (mask.empty()) continue;
        // With a mask, a joint takes part when it or an object above it, up to the animator's own,
        // is named, so one name brings in its whole branch.
        for (size_t j = 0; j < joints_.size(); ++j)
            for (Transform* t = joints_[j].object->transform(); t && !m[j];
                 t = t == root ? nullptr : t->parent())
                m[j] = std::find(mask.begin(), mask.end(), t->gameObject()->name()) != mask.end();
    }
}

// Writes the bound joints whether moved or not, so one that no layer drives any more goes back to
// rest. Joints whose object is gone are skipped.
void Animator::ApplyPose(const Pose& pose) {
    for (size_t j = 0; j < joints_.size(); ++j) {
        GameObject* g = joints_[j].object.get();
        if (!g) continue;
        Transform* t = g->transform();
        const JointPose& p = pose.joints[j];
        t->setLocalPosition(p.position);
        t->setLocalRotation(p.rotation);
        t->setLocalScale(p.scale);
    }
    // Blend shapes no layer moves are left to other writers (a blink component, say).
    for (size_t k = 0; k < shapes_.size(); ++k)
        if (BlendShapeRenderer* r = shapes_[k].renderer.get(); r && pose.shaped[k])
            r->SetBlendShapeWeight(shapes_[k].shape, pose.shapes[k]);
}

void Animator::AdvanceLayers(float deltaTime) {
    const float dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.f) * speed_ : 0.f;
    for (int l = 0; l < layerCount(); ++l)
        Advance(l, dt);
}

// Keeps states, transitions and events running without sampling or writing a pose.
void Animator::Step(float deltaTime) {
    if (!controller_) return;
    if (!bound_) Rebind();
    AdvanceLayers(deltaTime);
    RaisePending();
}

// Layers are applied from the base up, each replacing what is below by its weight, not adding to
// it: with weight 0.25 a joint goes a quarter of the way to this layer's pose.
void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    if (!bound_) Rebind();
    AdvanceLayers(deltaTime);
    result_.Reset(*this);
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRuntime& L = layers_[static_cast<size_t>(l)];
        const float w = l == 0 ? 1.f : L.weight;
        if (w <= 0.f) continue;
        SampleLayer(l, layerPose_);
        for (size_t j = 0; j < result_.joints.size(); ++j) {
            if (!layerPose_.moved[j] || !L.mask[j]) continue;
            result_.joints[j] = w >= 1.f ? layerPose_.joints[j]
                                         : JointPose::Blend(result_.joints[j], layerPose_.joints[j], w);
            result_.moved[j] = 1;
        }
        for (size_t k = 0; k < result_.shapes.size(); ++k) {
            if (!layerPose_.shaped[k]) continue;
            result_.shapes[k] += (layerPose_.shapes[k] - result_.shapes[k]) * w;
            result_.shaped[k] = 1;
        }
    }
    ApplyPose(result_);
    RaisePending();
}

void Animator::RaisePending() {
    // Raised last: a handler may replace the controller or destroy the figure.
    if (pendingEntries_.empty() && pendingEvents_.empty()) return;
    // Taken out of the members first: a handler may call Play, whose new entry then waits for the
    // next update and cannot disturb these loops. State entries are raised before animation
    // events.
    auto entries = std::move(pendingEntries_);
    auto events = std::move(pendingEvents_);
    pendingEntries_.clear();
    pendingEvents_.clear();
    for (const auto& [layer, state] : entries)
        onStateEnter.Invoke(layer, state);
    for (const auto& e : events)
        onAnimationEvent.Invoke(e);
}

// A setting changes only when its key could be read. An update mode other than "UnscaledTime"
// becomes Normal.
void Animator::Deserialize(const nlohmann::json& j, LoadContext&) {
    std::string name;
    if (fields::Read(j, "controller", name) && !name.empty()) setController(AnimatorController::Load(name));
    float s = speed_;
    if (fields::Read(j, "speed", s)) setSpeed(s);
    std::string mode;
    if (fields::Read(j, "updateMode", mode))
        updateMode = mode == "UnscaledTime" ? UpdateMode::UnscaledTime : UpdateMode::Normal;
}

void Animator::Awake() {
    bound_ = false; // joints below may have been added after the controller was set
}

// The mode is read at each call, so a change of updateMode counts from the next update.
void Animator::LateUpdate() {
    Evaluate(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

} // namespace engine
