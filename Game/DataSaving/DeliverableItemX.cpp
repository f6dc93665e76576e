/*
 * Stores one order in a fixed set of keys and brings loaded numbers into range. ReadJson takes the
 * values as they come, Normalize then bounds the amount and the countdown, and ToJson writes them
 * under the same keys.
 */
#include "Game/DataSaving/DeliverableItemX.h"
#include <algorithm>

namespace rj = DataManagementX::RecordJson;

// Nothing is clamped here, and hasDeliverd keeps its initial false.
DeliverableItemX::DeliverableItemX(ItemType cartItem, IngredientTypes ingredient, SideOrderTypes sideOrder,
                                   FurnitureType furniture, FurnitureAccessType access, int amount_,
                                   double deliveryTime)
    : cartItemType(cartItem), ingredientType(ingredient), sideOrderType(sideOrder), furnitureType(furniture),
      furnitureAccessType(access), amount(amount_), remainingDeliveryTime(deliveryTime) {}

void DeliverableItemX::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "cartItemType", cartItemType);
    rj::Read(j, "ingredientType", ingredientType);
    rj::Read(j, "sideOrderType", sideOrderType);
    rj::Read(j, "furnitureType", furnitureType);
    rj::Read(j, "furnitureAccessType", furnitureAccessType);
    rj::Read(j, "amount", amount);
    rj::Read(j, "remainingDeliveryTime", remainingDeliveryTime);
    // The spelling of this key is part of the file format. Changing it here but not in ToJson
    // would lose the saved flag.
    rj::Read(j, "hasDeliverd", hasDeliverd);
}

// An amount of 1500 becomes 999 and -2 becomes 0; a countdown of -0.5 becomes 0. Enumeration
// values are left as read.
void DeliverableItemX::Normalize() {
    amount = rj::ClampCount(amount, kMaxAmount);
    remainingDeliveryTime = std::max(remainingDeliveryTime, 0.0);
}

nlohmann::ordered_json DeliverableItemX::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["cartItemType"] = rj::Enum(cartItemType);
    o["ingredientType"] = rj::Enum(ingredientType);
    o["sideOrderType"] = rj::Enum(sideOrderType);
    o["furnitureType"] = rj::Enum(furnitureType);
    o["furnitureAccessType"] = rj::Enum(furnitureAccessType);
    o["amount"] = amount;
    o["remainingDeliveryTime"] = rj::Num(remainingDeliveryTime, 0.0);
    o["hasDeliverd"] = hasDeliverd;
    return o;
}
