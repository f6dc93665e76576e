/*
 * Loads, bounds and writes the list of travelling orders and the list of boxes, and answers
 * whether either holds side orders. Both lists go through the shared list helpers, while the rules
 * for a single entry stay in the entry types.
 */
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/ShopCapacity.h"
#include <algorithm>

namespace rj = DataManagementX::RecordJson;

// These boxes are the member's initial value, so they remain when the file has no AvailableBoxes
// list. A list that is present replaces them, even an empty one.
std::vector<BoxItemX> DeliverableData::DefaultBoxes() {
    BoxItemX box;
    box.Position = {1.6f, 0.f, 8.44f};
    box.Rotation = {0.f, 90.f, 0.f};
    box.CartType = ItemType::Furniture;
    box.FurnitureType = FurnitureType::OvenCheese;
    box.AccessType = FurnitureAccessType::moveableStorage;
    box.ItemsCount = 1;
    return {box};
}

bool DeliverableData::SideOrderBeingDelivered() const {
    return std::any_of(DeliverableItems.begin(), DeliverableItems.end(),
                       [](const DeliverableItemX& d) { return d.cartItemType == ItemType::SideOrder; });
}

bool DeliverableData::SideOrderBoxesAvailable() const {
    return std::any_of(AvailableBoxes.begin(), AvailableBoxes.end(),
                       [](const BoxItemX& b) { return b.CartType == ItemType::SideOrder && !b.isTrashed; });
}

void DeliverableData::ReadJson(const nlohmann::json& j) {
    rj::ReadList(j, "DeliverableItems", DeliverableItems);
    // Boxes beyond the shop's capacity are dropped with a warning; the orders above have only the
    // general list limit.
    rj::ReadList(j, "AvailableBoxes", AvailableBoxes, ShopCapacity::kBoxes);
}

// Reading does not bound the entries' values, so this has to run after ReadJson.
void DeliverableData::Normalize() {
    for (auto& d : DeliverableItems)
        d.Normalize();
    for (auto& b : AvailableBoxes)
        b.Normalize();
}

nlohmann::ordered_json DeliverableData::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["DeliverableItems"] = rj::List(DeliverableItems);
    o["AvailableBoxes"] = rj::List(AvailableBoxes);
    return o;
}
