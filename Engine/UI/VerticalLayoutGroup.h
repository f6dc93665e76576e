#pragma once
#include "Engine/UI/LayoutGroup.h"

namespace engine {

// Lays its children out top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace engine
