/*
 * Numbers the guidance objectives and converts a value to its name. The name table is indexed by
 * the enum's value, so the two have to stay in step; IndicationData::FromJson passes the same
 * names, listed one by one, to its enum reader.
 */
#pragma once
#include <string>

// The idle-time objectives; stored as numbers.
enum class IndicationType : int {
    EndTheDay = 0,
    ServeRemainingCustomers = 1,
    ClearCustomersFromCounter = 2,
    PickPizzaFromShelf = 3,
    BakingPizzaRightNow = 4,
    PickupDroppedPizzasFromFloor = 5,
    OvenCanMakePizza = 6,
    SideOrderBoxesAvailable = 7,
    SideOrderBeingDelivered = 8,
    SideOrderNotBeingDelivered = 9,
    SideOrderAreRequired = 10,
    ShopIsClosed = 11,
    RemoveDishesForCustomers = 12,
    PlacePizzas = 13,
    PlaceIngredients = 14,
};

// Position equals value: entry 3 is PickPizzaFromShelf, whose number is 3. A type added as 15
// needs its name at the end here and in the list in FromJson.
inline constexpr const char* kIndicationTypeNames[] = {"EndTheDay",
                                                       "ServeRemainingCustomers",
                                                       "ClearCustomersFromCounter",
                                                       "PickPizzaFromShelf",
                                                       "BakingPizzaRightNow",
                                                       "PickupDroppedPizzasFromFloor",
                                                       "OvenCanMakePizza",
                                                       "SideOrderBoxesAvailable",
                                                       "SideOrderBeingDelivered",
                                                       "SideOrderNotBeingDelivered",
                                                       "SideOrderAreRequired",
                                                       "ShopIsClosed",
                                                       "RemoveDishesForCustomers",
                                                       "PlacePizzas",
                                                       "PlaceIngredients"};

inline std::string ToString(IndicationType t) {
    const int i = static_cast<int>(t);
    // The table has 15 entries, so 0 to 14 give a name, while 15 gives "15" and -1 gives "-1";
    // without the check the index would run outside the array.
    return i >= 0 && i < static_cast<int>(std::size(kIndicationTypeNames)) ? kIndicationTypeNames[i]
                                                                           : std::to_string(i);
}
