#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

// One key of a curve: value at a time, with the slopes on its two sides (value per second).
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A value over time through keys. Between keys the curve is a cubic Hermite segment (Smooth), a straight
// line (Linear) or the left key's value (Constant); before the first and after the last key it holds.
class AnimationCurve {
public:
    enum class Interpolation { Smooth, Linear, Constant };

    AnimationCurve() = default;
    // Keys are sorted by time; a key at the time of an earlier one replaces it.
    explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation mode = Interpolation::Smooth);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: 0..1 values ease in and out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Keys [[t, v], ...], [[t, v, in, out], ...] or {"keys": [...], "interpolation": "Linear"}. Smooth keys
    // given without tangents get Catmull-Rom slopes, flat at the ends or, with `cyclic`, continued across
    // the wrap from the last key to the first. Non-finite numbers are dropped.
    static AnimationCurve FromJson(const nlohmann::json& j, bool cyclic = false);

    float Evaluate(float time) const;
    // Adds a key (replacing one at the same time); returns its index.
    int AddKey(const Keyframe& key);
    // Gives every key the Catmull-Rom slope of its neighbours. The first and last are flat, or with
    // `cyclic` (a loop whose last key repeats the first) take the slope across the wrap.
    void SmoothTangents(bool cyclic = false);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    Interpolation interpolation() const { return mode_; }
    // Time of the last key (0 when empty).
    float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    Interpolation mode_ = Interpolation::Smooth;
};

} // namespace engine
