#pragma once

namespace engine {
class GameObject;
}

// Stacks the active rows of a list container top to bottom and sizes the container to fit, so that
// the list's scroll view knows how far it can go.
class StoreListLayout {
public:
    static void Stack(engine::GameObject* container, float rowHeight, float spacing, float padding = 0.f);
};
