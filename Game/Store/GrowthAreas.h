#pragma once
#include "Engine/Core/Ref.h"
#include <vector>

namespace engine {
class GameObject;
}

// The shop's floor stages: one object per growth stage, in order, and only the current stage's is
// active. Switching stage rebuilds the navigation mesh, so customers walk the floor that is open.
class GrowthAreas {
public:
    // Index of the stage object shown at `growth` among `count`: growth 1 shows the first, a growth
    // past the last stage keeps the last one; -1 when there is none.
    static int StageIndex(int growth, int count);
    // Activates exactly the stage object of `growth`; true when that changed what is active.
    static bool Apply(const std::vector<engine::Ref<engine::GameObject>>& stages, int growth);
};
