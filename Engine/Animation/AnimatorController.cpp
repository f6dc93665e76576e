/*
 * Builds an AnimatorController from JSON and answers the small lookups made on it. Load fetches
 * the JSON and hands it to FromJson, which reads parameters first, then each layer's states, then
 * that layer's transitions. The order matters because later parts name earlier ones, and those
 * names are turned into indices as they are read. Bad entries are mostly dropped or replaced by
 * defaults, so a controller that comes back has at least one layer and each layer at least one
 * state. The result is returned as const, so several users can share it.
 */
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Caps per controller (parameters, layers) and per layer (states, transitions). Entries past a cap
// are left unread without a warning.
constexpr size_t kMaxParameters = 128, kMaxLayers = 8, kMaxStates = 64, kMaxTransitions = 256;

// Callers take an empty result to mean that the field is absent.
std::string Str(const nlohmann::json& j, const char* key) {
    std::string s;
    fields::Read(j, key, s);
    return s;
}

// The match is case-sensitive, and `out` is written only when a name matches, so on false the
// caller's value is unchanged.
bool ParseType(const std::string& s, AnimatorParameterType& out) {
    static const std::pair<const char*, AnimatorParameterType> kTypes[] = {
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger}};
    for (auto [n, t] : kTypes)
        if (s == n) return out = t, true;
    return false;
}

// Same contract as ParseType: exact names, and `out` stays as it was on false.
bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (auto [n, m] : kModes)
        if (s == n) return out = m, true;
    return false;
}

// Clips are loaded once per controller, shared by the states naming them.
class ClipLoader {
public:
    AnimationClipPtr Get(const std::string& clip) {
        auto it = loaded_.find(clip);
        if (it != loaded_.end()) return it->second;
        // A null result is stored too, so a clip that fails to load is tried once however many
        // states name it.
        return loaded_[clip] = AnimationClip::Load(clip);
    }

private:
    std::map<std::string, AnimationClipPtr> loaded_;
};

} // namespace

// Blended motions are sorted by threshold in FromJson, so for them this is the clip with the
// lowest threshold. A state without motions does not loop.
bool AnimatorState::loop() const { // the first motion decides
    return !motions.empty() && motions.front().clip && motions.front().clip->loop;
}

// Returns -1 when there is no such state. FromJson also calls this while the layer is still being
// filled, to spot duplicate names.
int AnimatorLayer::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The id is the hash from Animator::StringToHash; the result is an index into `parameters`, or -1.
int AnimatorController::FindParameter(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? -1 : it->second;
}

// Lists each clip once, in order of first use. Clips are compared by pointer, which works for
// states naming the same clip because ClipLoader gives them the same object.
std::vector<AnimationClipPtr> AnimatorController::clips() const {
    std::vector<AnimationClipPtr> out;
    for (const auto& l : layers)
        for (const auto& s : l.states)
            for (const auto& m : s.motions)
                if (m.clip && std::find(out.begin(), out.end(), m.clip) == out.end()) out.push_back(m.clip);
    return out;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const std::string& name,
                                                                       const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    auto warn = [&](const std::string& what) { Debug::LogWarning("Animator '" + name + "': " + what); };

    if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
        for (const auto& p : *it) {
            if (c->parameters.size() >= kMaxParameters) break;
            AnimatorParameter param;
            param.name = Str(p, "name");
            if (param.name.empty() || !ParseType(Str(p, "type"), param.type)) {
                warn("parameter without a name or type left out");
                continue;
            }
            param.id = Animator::StringToHash(param.name);
            // The first parameter with a given id keeps it; later ones are skipped without a
            // warning.
            if (c->byId_.count(param.id)) continue;
            // Defaults are held as floats whatever the type, so true becomes 1 and false 0.
            if (auto d = p.find("default"); d != p.end()) {
                if (d->is_boolean())
                    param.defaultValue = d->get<bool>() ? 1.f : 0.f;
                else
                    fields::Read(p, "default", param.defaultValue);
            }
            // The size before push_back is the index the new parameter is about to get, so these
            // two lines must stay in this order.
            c->byId_[param.id] = static_cast<int>(c->parameters.size());
            c->parameters.push_back(param);
        }
    }
    // Resolves a parameter name to its index, or -1. An empty name gives -1 silently, since the
    // field is optional for states; an unknown name or a wrong type also warns. It needs byId_ to
    // be complete, so it is used only after the parameter loop.
    auto paramIndex = [&](const std::string& p, bool floatOnly) {
        const int i = p.empty() ? -1 : c->FindParameter(Animator::StringToHash(p));
        if (i >= 0 && floatOnly &&
            c->parameters[static_cast<size_t>(i)].type != AnimatorParameterType::Float) {
            warn("parameter '" + p + "' is not a float");
            return -1;
        }
        if (i < 0 && !p.empty()) warn("unknown parameter '" + p + "'");
        return i;
    };

    // Declared outside the layer loop so that clips are shared across layers as well as within
    // one.
    ClipLoader clips;
    if (auto it = j.find("layers"); it != j.end() && it->is_array()) {
        for (const auto& lj : *it) {
            if (c->layers.size() >= kMaxLayers || !lj.is_object()) break;
            AnimatorLayer layer;
            layer.name = Str(lj, "name");
            fields::Read(lj, "weight", layer.defaultWeight);
            layer.defaultWeight = math::Clamp01(layer.defaultWeight);
            fields::Read(lj, "mask", layer.mask);
            if (auto st = lj.find("states"); st != lj.end() && st->is_array()) {
                for (const auto& sj : *st) {
                    if (layer.states.size() >= kMaxStates) break;
                    AnimatorState s;
                    s.name = Str(sj, "name");
                    // Keeps state names unique within a layer, so a name in a transition can mean
                    // one state only. The first of two equal names wins.
                    if (s.name.empty() || layer.FindState(s.name) >= 0) continue;
                    fields::Read(sj, "speed", s.speed);
                    if (!std::isfinite(s.speed)) s.speed = 1.f;
                    s.speedParameter = paramIndex(Str(sj, "speedParameter"), true);
                    // A "clip" takes precedence: when it is given, "blend" is not read, even if
                    // the clip fails to load.
                    if (auto clip = Str(sj, "clip"); !clip.empty()) {
                        if (auto cp = clips.Get(clip)) s.motions.push_back({cp, 0.f});
                    } else if (auto b = sj.find("blend"); b != sj.end() && b->is_object()) {
                        s.blendParameter = paramIndex(Str(*b, "parameter"), true);
                        if (auto ms = b->find("motions"); ms != b->end() && ms->is_array())
                            for (const auto& mj : *ms) {
                                AnimatorMotion m;
                                fields::Read(mj, "threshold", m.threshold);
                                // The assignment inside the condition is intended: it stores the
                                // clip and tests it for null. A NaN threshold must not get
                                // through, as it would break the ordering the sort below relies
                                // on.
                                if ((m.clip = clips.Get(Str(mj, "clip"))) && std::isfinite(m.threshold))
                                    s.motions.push_back(m);
                            }
                        // Blending works between neighbouring motions, so they must be in
                        // ascending order: thresholds 4, 0, 2 become 0, 2, 4. Equal thresholds
                        // keep their order from the file.
                        std::stable_sort(s.motions.begin(), s.motions.end(),
                                         [](const AnimatorMotion& a, const AnimatorMotion& b) {
                                             return a.threshold < b.threshold;
                                         });
                    }
                    layer.states.push_back(std::move(s)); // a state without a motion holds the rest pose
                }
            }
            if (layer.states.empty()) layer.states.push_back({"Empty", {}, -1, 1.f, -1});
            // A missing or unknown name gives -1, which becomes 0, the first state. That index is
            // valid because the line above ensures there is one.
            layer.defaultState = std::max(0, layer.FindState(Str(lj, "defaultState")));
            if (auto tr = lj.find("transitions"); tr != lj.end() && tr->is_array()) {
                // Transitions are read after all of the layer's states, so they may name any of
                // them. Their order is kept because the first one whose conditions hold is taken.
                for (const auto& tj : *tr) {
                    if (layer.transitions.size() >= kMaxTransitions) break;
                    AnimatorTransition t;
                    const std::string from = Str(tj, "from"), to = Str(tj, "to");
                    t.from = from == "Any" ? AnimatorTransition::kAnyState : layer.FindState(from);
                    t.to = layer.FindState(to);
                    // "Any" is tested by name so that kAnyState passes here whatever its sign. It
                    // can be a source but not a target, unless a state has that name.
                    if ((t.from < 0 && from != "Any") || t.to < 0) {
                        warn("transition " + from + " -> " + to + " names an unknown state");
                        continue;
                    }
                    // One bad condition drops the whole transition. Dropping just the condition
                    // would let the transition fire more readily than the content asked for.
                    bool ok = true;
                    if (auto cs = tj.find("conditions"); cs != tj.end() && cs->is_array())
                        for (const auto& cj : *cs) {
                            AnimatorCondition cond;
                            cond.parameter = paramIndex(Str(cj, "parameter"), false);
                            fields::Read(cj, "threshold", cond.threshold);
                            if (cond.parameter < 0 || !ParseMode(Str(cj, "mode"), cond.mode) ||
                                !std::isfinite(cond.threshold)) {
                                ok = false;
                                break;
                            }
                            t.conditions.push_back(cond);
                        }
                    if (!ok) {
                        warn("transition " + from + " -> " + to + " has a bad condition");
                        continue;
                    }
                    // A transition without conditions has nothing else to hold it back, so it
                    // waits for its exit time even if none is given. With a condition and no
                    // "exitTime", the conditions alone decide.
                    t.hasExitTime = tj.contains("exitTime") || t.conditions.empty();
                    fields::Read(tj, "exitTime", t.exitTime);
                    if (!std::isfinite(t.exitTime)) t.exitTime = 1.f;
                    // Non-finite values are replaced first because clamp would pass a NaN through.
                    // For example, 250 becomes 100 and -0.5 becomes 0.
                    t.exitTime = std::clamp(t.exitTime, 0.f, 100.f);
                    fields::Read(tj, "duration", t.duration);
                    t.duration = std::isfinite(t.duration) ? std::clamp(t.duration, 0.f, 60.f) : 0.f;
                    fields::Read(tj, "canTransitionToSelf", t.canTransitionToSelf);
                    layer.transitions.push_back(std::move(t));
                }
            }
            c->layers.push_back(std::move(layer));
        }
    }
    // Without usable layers the controller still gets one with a motionless state, so layer 0
    // exists for callers and for the front() below.
    if (c->layers.empty()) {
        AnimatorLayer base;
        base.name = "Base Layer";
        base.states.push_back({"Empty", {}, -1, 1.f, -1});
        c->layers.push_back(std::move(base));
    }
    // The base layer has full weight whatever its "weight" field says.
    c->layers.front().defaultWeight = 1.f;
    return c;
}

// Returns null, with one warning, both when the JSON can't be loaded and when its root is not an
// object.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    auto j = Resources::LoadJson("Animations/Controllers/" + name);
    auto c = j ? FromJson(name, *j) : nullptr;
    if (!c) Debug::LogWarning("Animator controller '" + name + "' is missing or malformed");
    return c;
}

} // namespace engine
