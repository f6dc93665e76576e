#pragma once

// Where the store screen meets the player: taking the player's view over for the screen and giving
// it back, and whether the checkout counter is busy.
class StoreStation {
public:
    // `moveCamera`: the view travels to the shop computer (false: the HUD button opens the screen in place).
    static void Enter(bool moveCamera);
    static void Leave(bool moveCamera);
    // The store screen does not open while the player works the checkout counter.
    static bool CounterInUse();
};
