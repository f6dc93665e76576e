#pragma once

class ItemPlacement;

// How the hands put what they carry into a storage portion: the carried selection the portions' checks
// read, and placing one side-order piece from an open box.
class CarriedItemPlacement {
public:
    // Installs both into ItemPlacement (done by the hands when they wake).
    static void Install();
    static void Place(ItemPlacement& portion);
};
