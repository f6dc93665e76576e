/*
 * Picks the clip to play from one entry; the returned pointer refers into Clips and is null when
 * that is empty.
 */
#include "Game/Presentation/AudioData.h"
#include "Engine/Core/Random.h"

const std::string* AudioData::Clip() {
    if (Clips.empty()) return nullptr;
    const int n = static_cast<int>(Clips.size());
    if (Random) return &Clips[static_cast<size_t>(engine::Random::Range(0, n))];
    // Three clips play as 1, 2, 0, 1; an index out of range restarts at 0.
    clipIndex = (clipIndex >= n - 1 || clipIndex < 0) ? 0 : clipIndex + 1;
    return &Clips[static_cast<size_t>(clipIndex)];
}
