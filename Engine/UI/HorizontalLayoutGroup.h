#pragma once
#include "Engine/UI/LayoutGroup.h"

namespace engine {

// Lays its children out left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace engine
