#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/StoragePosition.h"
#include <vector>

// One portion of customer-side storage: the items lying on one level, in placing order.
struct StorageRacks {
    StoragePosition RackPos = StoragePosition::Top;
    std::vector<engine::Ref<engine::GameObject>> Objects;

    int LiveCount() const {
        int n = 0;
        for (auto& o : Objects)
            if (o) ++n;
        return n;
    }
};
