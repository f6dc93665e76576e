#pragma once
#include <functional>

namespace engine {
class Transform;
}

// Where the store screen meets the player: taking the player's view over for the screen and giving
// it back, and whether the checkout counter is busy.
class StoreStation {
public:
    // The view travels to `view` over `moveTime` seconds, then `arrived` runs; a null view opens the
    // screen in place (the HUD button) and `arrived` runs at once.
    static void Enter(engine::Transform* view, float moveTime, std::function<void()> arrived);
    // The view travels back over `moveTime`, then `done` runs.
    static void Leave(float moveTime, std::function<void()> done);
    // The store screen does not open while the player works the checkout counter.
    static bool CounterInUse();
};
