#pragma once
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SynthRecipe.h"
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Clips by name, synthesized once from Content/Audio/<name>.json and cached.
class ClipBank {
public:
    // The clip, rendered at the audio system's rate; pitch != 1 gives a resampled variant.
    // Null (logged once) when the name is invalid or its recipe is missing.
    static std::shared_ptr<const AudioClip> Get(const std::string& name, float pitch = 1.f);
    // The recipe of a clip with aliases followed; nullopt when it cannot be found.
    static std::optional<SynthRecipe> LoadRecipe(const std::string& name);
    // Clip names are letters, digits and underscores (at most 64).
    static bool IsValidName(const std::string& name);
    // Drops every cached clip (their mixer chunks are freed).
    static void Clear();
};

} // namespace engine
