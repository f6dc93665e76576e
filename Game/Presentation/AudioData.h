#pragma once
#include "Game/Presentation/ClipType.h"
#include <string>
#include <vector>

// One entry of the sound table: the clips that serve a kind, their volume and play flags.
struct AudioData {
    ClipType ClipName = ClipType::MainMenuBackground;
    float Volume = 1.f;
    bool Random = false;
    bool Loop = false;
    std::vector<std::string> Clips;
    int clipIndex = 0;

    // Random pick, or the next one in turn (the first turn gives the second clip).
    const std::string* Clip();
};
