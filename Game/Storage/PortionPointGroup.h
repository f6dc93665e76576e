#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/StorageLimit.h"
#include <vector>

// One layout of display points for a pack size on a shelf level: item k lies at points[k].
struct PortionPointGroup {
    StorageLimit PType = StorageLimit::Four;
    std::vector<engine::Ref<engine::GameObject>> points;
};
