#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/JointPose.h"
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Keyframed motion of named joints, read from Content/Animations/Clips/<name>.json:
//   {"length": 1.0, "loop": true,
//    "tracks": [{"joint": "LeftUpperLeg", "rotation": {"x": [[0, -25], [0.5, 25], [1, -25]]}},
//               {"joint": "Hips", "position": {"y": [[0, 0], [0.25, 0.03], [0.5, 0]]}},
//               {"joint": "Eyelids", "blendShapes": {"0": [[0, 0], [0.1, 100], [0.2, 0]]}}],
//    "events": [{"time": 0.5, "name": "GrabItems"}]}
// Values are relative to the joint's rest pose: position curves are offsets (metres), rotation curves
// Euler angles (degrees, applied after the rest rotation), scale curves factors. Axes without a curve
// keep the rest value. Blend shape curves are weights 0..100 of the joint's BlendShapeRenderer.
class AnimationClip {
public:
    struct Track {
        std::string joint;
        std::array<std::optional<AnimationCurve>, 3> position, rotation, scale;
        std::vector<std::pair<int, AnimationCurve>> blendShapes;
        bool movesJoint() const;
    };
    struct Event {
        float time = 0.f;
        std::string name;
    };

    static constexpr float kMaxLength = 600.f;
    static constexpr size_t kMaxTracks = 256;
    static constexpr size_t kMaxEvents = 64;

    std::string name;
    float length = 1.f; // seconds; at least one frame
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events; // sorted by time

    // Untrusted content: malformed parts are skipped, numbers bounded. Without "length" the clip lasts until
    // its last key.
    static std::shared_ptr<const AnimationClip> FromJson(const std::string& name, const nlohmann::json& j);
    // Content/Animations/Clips/<name>.json; null (logged) when missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(const std::string& name);

    // Clip time of `seconds` played from the start: wrapped for a loop, else held at the end.
    float WrapTime(float seconds) const;
    // The pose of track `track` at clip time `time`, built on the joint's rest pose.
    JointPose SampleJoint(size_t track, float time, const JointPose& rest) const;
    // The track of a joint, or -1.
    int FindTrack(const std::string& joint) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
