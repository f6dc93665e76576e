/*
 * Builds keyframed clips from JSON and samples them as joint poses. The checking is done once,
 * while loading: broken parts are skipped, numbers bounded and events sorted, so playback can
 * divide by the length and walk the events in order. Sampling changes nothing in the clip; it
 * takes a clip time and a rest pose and returns a new pose, so one clip can serve many figures.
 */
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Leaves an axis unset when its key is missing or its curve has no usable keys, so the joint keeps
// its rest value there.
void ReadAxes(const nlohmann::json& t, const char* key, bool cyclic,
              std::array<std::optional<AnimationCurve>, 3>& out) {
    auto it = t.find(key);
    if (it == t.end() || !it->is_object()) return;
    static constexpr const char* kAxes[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        auto c = it->find(kAxes[a]);
        if (c == it->end()) continue;
        AnimationCurve curve = AnimationCurve::FromJson(*c, cyclic);
        if (!curve.empty()) out[static_cast<size_t>(a)] = std::move(curve);
    }
}

// Latest key time over all curves of the track; FromJson takes the largest as the length when the
// file gives none.
float LastKey(const AnimationClip::Track& t) {
    float last = 0.f;
    for (const auto* axes : {&t.position, &t.rotation, &t.scale})
        for (const auto& c : *axes)
            if (c) last = std::max(last, c->duration());
    for (const auto& [i, c] : t.blendShapes)
        last = std::max(last, c.duration());
    return last;
}

} // namespace

bool AnimationClip::Track::movesJoint() const {
    for (const auto* axes : {&position, &rotation, &scale})
        for (const auto& c : *axes)
            if (c) return true;
    return false;
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const std::string& name,
                                                             const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // Read before the tracks, because the curves need to know whether the clip loops to set their
    // end slopes.
    if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) clip->loop = it->get<bool>();
    float last = 0.f;
    if (auto it = j.find("tracks"); it != j.end() && it->is_array()) {
        for (const auto& t : *it) {
            if (clip->tracks.size() >= kMaxTracks) break;
            if (!t.is_object() || !t.contains("joint") || !t["joint"].is_string()) continue;
            Track track;
            track.joint = t["joint"].get<std::string>();
            ReadAxes(t, "position", clip->loop, track.position);
            ReadAxes(t, "rotation", clip->loop, track.rotation);
            ReadAxes(t, "scale", clip->loop, track.scale);
            if (auto b = t.find("blendShapes"); b != t.end() && b->is_object()) {
                for (const auto& [key, curve] : b->items()) {
                    // At most three digits, so stoi cannot throw: "12" is accepted, "-1", "1a" and
                    // "1000" are not.
                    const bool digits =
                        !key.empty() && key.size() <= 3 &&
                        std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
                    if (!digits) continue;
                    AnimationCurve c = AnimationCurve::FromJson(curve, clip->loop);
                    if (!c.empty()) track.blendShapes.emplace_back(std::stoi(key), std::move(c));
                }
            }
            // Tracks without a usable curve are dropped and do not count towards kMaxTracks.
            if (!track.movesJoint() && track.blendShapes.empty()) continue;
            last = std::max(last, LastKey(track));
            clip->tracks.push_back(std::move(track));
        }
    }
    float length = last;
    if (auto it = j.find("length"); it != j.end() && it->is_number()) length = it->get<float>();
    // The lower bound keeps length above zero for the fmod in WrapTime and for callers that divide
    // by it. A clip with keys only at time 0 becomes 1/60 s long.
    clip->length = std::isfinite(length) ? std::clamp(length, 1.f / 60.f, kMaxLength) : 1.f;
    if (auto it = j.find("events"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (clip->events.size() >= kMaxEvents) break;
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
                !e["name"].is_string())
                continue;
            const float t = e["time"].get<float>();
            if (!std::isfinite(t)) continue;
            // Needs the final length, so events are read after it: one at 1.4 s in a 1 s clip
            // moves to 1.0.
            clip->events.push_back({std::clamp(t, 0.f, clip->length), e["name"].get<std::string>()});
        }
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
    auto j = Resources::LoadJson("Animations/Clips/" + name);
    auto clip = j ? FromJson(name, *j) : nullptr;
    if (!clip) Debug::LogWarning("Animation clip '" + name + "' is missing or malformed");
    return clip;
}

// For a 1 s clip, 2.5 s gives 0.5 when looping and 1.0 when not. A loop at exactly 1.0 returns 0,
// its start.
float AnimationClip::WrapTime(float seconds) const {
    if (!std::isfinite(seconds) || seconds <= 0.f) return 0.f;
    if (!loop) return std::min(seconds, length);
    return std::fmod(seconds, length);
}

JointPose AnimationClip::SampleJoint(size_t track, float time, const JointPose& rest) const {
    JointPose p = rest;
    if (track >= tracks.size()) return p;
    const Track& t = tracks[track];
    for (int a = 0; a < 3; ++a) {
        const auto i = static_cast<size_t>(a);
        if (t.position[i]) p.position[a] += t.position[i]->Evaluate(time);
        if (t.scale[i]) p.scale[a] *= t.scale[i]->Evaluate(time);
    }
    // The angles are combined into one rotation, so an axis without a curve counts as 0 degrees.
    // With no rotation curve at all the rest rotation is kept as it is.
    if (t.rotation[0] || t.rotation[1] || t.rotation[2]) {
        Vector3 e{0.f};
        for (int a = 0; a < 3; ++a)
            if (const auto& c = t.rotation[static_cast<size_t>(a)]) e[a] = c->Evaluate(time);
        p.rotation = glm::normalize(rest.rotation * math::Euler(e));
    }
    return p;
}

int AnimationClip::FindTrack(const std::string& joint) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].joint == joint) return static_cast<int>(i);
    return -1;
}

} // namespace engine
