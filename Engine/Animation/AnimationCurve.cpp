/*
 * Stores keys in time order and evaluates values between them. Keys enter a curve through AddKey,
 * which keeps their times finite, sorted and distinct; Evaluate relies on that for its binary
 * search and its division. FromJson adds the keys first and computes slopes last, since a slope
 * needs both neighbours.
 */
#include "Engine/Animation/AnimationCurve.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool FiniteValue(float v) {
    return std::isfinite(v);
}

// Reads a number that fits a float; false otherwise.
bool Number(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Checked as a double, before the cast, because a value such as 1e300 does not fit a float. On
    // failure out keeps its value.
    if (!std::isfinite(d) || std::abs(d) > 1e9) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode) : mode_(mode) {
    for (const auto& k : keys)
        AddKey(k);
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.f, value, 0.f, 0.f}}, Interpolation::Constant);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}}, Interpolation::Smooth);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!FiniteValue(key.time) || !FiniteValue(key.value) || !FiniteValue(key.inTangent) ||
        !FiniteValue(key.outTangent))
        return -1;
    // Finds the first key that is not earlier than the new one: either the key to replace or the
    // place to insert before.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::SmoothTangents(bool cyclic) {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0.f;
        // An inner key gets the slope of the line through its two neighbours: for keys (0, 0),
        // (0.25, 1), (0.75, -1) the middle one gets -1 / 0.75, about -1.33.
        if (i > 0 && i + 1 < n) {
            const float dt = keys_[i + 1].time - keys_[i - 1].time;
            slope = dt > 0.f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.f;
        }
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
    // Treats the two ends as one key, so a loop passes the wrap without a kink. With keys (0, 0),
    // (0.25, 1), (0.75, -1), (1, 0) both ends get (1 - -1) / (0.25 + 0.25) = 4. Ends with
    // different values stay flat.
    if (cyclic && n >= 3 && keys_.front().value == keys_.back().value) {
        const float dt = (keys_[1].time - keys_[0].time) + (keys_[n - 1].time - keys_[n - 2].time);
        const float slope = dt > 0.f ? (keys_[1].value - keys_[n - 2].value) / dt : 0.f;
        keys_.front().inTangent = keys_.front().outTangent = slope;
        keys_.back().inTangent = keys_.back().outTangent = slope;
    }
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j, bool cyclic) {
    const nlohmann::json* list = &j;
    Interpolation mode = Interpolation::Smooth;
    if (j.is_object()) {
        if (auto it = j.find("interpolation"); it != j.end() && it->is_string()) {
            const auto s = it->get<std::string>();
            if (s == "Linear") mode = Interpolation::Linear;
            if (s == "Constant") mode = Interpolation::Constant;
        }
        auto it = j.find("keys");
        if (it == j.end()) return {};
        list = &*it;
    }
    if (!list->is_array()) return {};
    AnimationCurve c({}, mode);
    bool tangentsGiven = false;
    for (const auto& k : *list) {
        Keyframe key;
        if (k.is_array() && k.size() >= 2) {
            if (!Number(k[0], key.time) || !Number(k[1], key.value)) continue;
            if (k.size() >= 4 && Number(k[2], key.inTangent) && Number(k[3], key.outTangent))
                tangentsGiven = true;
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value") || !Number(k["time"], key.time) ||
                !Number(k["value"], key.value))
                continue;
            if (k.contains("in") && Number(k["in"], key.inTangent)) tangentsGiven = true;
            if (k.contains("out") && Number(k["out"], key.outTangent)) tangentsGiven = true;
        } else {
            continue;
        }
        c.AddKey(key);
    }
    // One given tangent is enough to turn off the computed slopes for the whole curve; keys
    // without one keep slope 0.
    if (mode == Interpolation::Smooth && !tangentsGiven) c.SmoothTangents(cyclic);
    return c;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    // A NaN or infinite time also reads the first key.
    if (!FiniteValue(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Here time lies strictly between the first and last key, so hi is neither the first key nor
    // the end, and dt is above zero.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    const float u = (time - a.time) / dt;
    switch (mode_) {
    case Interpolation::Constant:
        return a.value;
    case Interpolation::Linear:
        return a.value + (b.value - a.value) * u;
    case Interpolation::Smooth:
        break;
    }
    // Cubic Hermite weights. Tangents are per second, so dt scales them to the segment. With flat
    // tangents, values 0 to 1 and u = 0.25, the result is h01 = 0.15625.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
