#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/StorageLimit.h"
#include <vector>

// One layout of display points for a pack size: item k of a portion lies at points[k].
struct TransformGroup {
    StorageLimit PType = StorageLimit::Four;
    std::vector<engine::Ref<engine::GameObject>> points;
};
