#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include "Game/Foundation/FurnitureAccessType.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/IngredientTypes.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/SideOrderTypes.h"

// An order on its way.
struct DeliverableItemX {
    // Upper bound for a loaded box count of one order.
    static constexpr int kMaxAmount = 999;

    ItemType cartItemType = ItemType::Ingredient;
    IngredientTypes ingredientType = IngredientTypes::None;
    SideOrderTypes sideOrderType = SideOrderTypes::None;
    FurnitureType furnitureType = FurnitureType::None;
    FurnitureAccessType furnitureAccessType = FurnitureAccessType::moveableStorage;
    int amount = 0;
    // Seconds; a double (written as a plain JSON number) so long countdowns keep a frame's precision.
    double remainingDeliveryTime = 0;
    bool hasDeliverd = false;

    DeliverableItemX() = default;
    DeliverableItemX(ItemType cartItem, IngredientTypes ingredient, SideOrderTypes sideOrder,
                     FurnitureType furniture, FurnitureAccessType access, int amount, double deliveryTime);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
