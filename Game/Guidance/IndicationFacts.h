#pragma once

// The state of the shop the idle-time objectives are chosen by, read from the records and managers.
struct IndicationFacts {
    bool dayCompleted = false;
    bool wanderingCustomers = false; // dine-in customers waiting for a seat
    bool customersInShop = false;
    bool noSeatAvailable = false; // there are dining tables and every chair holds a tray
    bool customersAtCounter = false;
    bool carryingAnything = false;
    bool carryingPizzaContainer = false;
    bool carryingBox = false;
    bool drinkInFridge = false;
    bool pizzaOnRack = false; // anything on a heated rack
    bool shopOpen = false;
    bool pizzaOnOven = false;
    bool pizzasOnFloor = false;
    bool sideOrderBoxes = false; // delivered side-order boxes in the shop
    bool deliveryQueued = false;
    bool sideOrderBeingDelivered = false;

    static IndicationFacts Gather();
};
