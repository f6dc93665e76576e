#pragma once
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SynthRecipe.h"
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Clips by name, synthesized from Content/Audio/<name>.json and cached. Synthesis runs on worker
// threads: PreloadAll() queues every recipe at load, and a clip asked for before it is ready is moved to
// the front of the queue and waited for (at most kReadyWait; in practice only the music of a scene
// started right after launch waits, for the rest of its render); past that it is skipped that once and
// comes up on a later call. The main thread never synthesizes.
class ClipBank {
public:
    static constexpr std::chrono::milliseconds kReadyWait{1500};

    // The clip, rendered at the audio system's rate; pitch != 1 gives a resampled variant.
    // Null (logged once) when the name is invalid or its recipe is missing.
    static std::shared_ptr<const AudioClip> Get(const std::string& name, float pitch = 1.f);
    // Queues every recipe in Content/Audio for synthesis at the audio system's rate, looping ones first.
    static void PreloadAll();
    // Queues the named clips (unknown names are logged once and skipped).
    static void Preload(const std::vector<std::string>& names);
    // Whether the clip is synthesized (waiting for the next Get to pick it up counts as ready).
    static bool IsReady(const std::string& name);
    // Clips queued or being synthesized.
    static size_t pendingCount();
    // The recipe of a clip with aliases followed; nullopt when it cannot be found.
    static std::optional<SynthRecipe> LoadRecipe(const std::string& name);
    // Clip names are letters, digits and underscores (at most 64).
    static bool IsValidName(const std::string& name);
    // Drops every cached clip (their mixer chunks are freed) and queued work; joins the workers.
    static void Clear();
};

} // namespace engine
