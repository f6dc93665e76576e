/*
 * Converts a delivered box to saved JSON and back. A new box copies its kinds from the ordered
 * item, while a loaded one has its fields read first and its piece count limited by Normalize
 * afterwards.
 */
#include "Game/DataSaving/BoxItemX.h"

namespace rj = DataManagementX::RecordJson;

// The count is stored as passed; kMaxItems is applied only in Normalize.
BoxItemX::BoxItemX(engine::Vector3 position, engine::Vector3 rotation, int itemsCount,
                   const DeliverableItemX& d)
    : Position(position), Rotation(rotation), CartType(d.cartItemType), IngredientType(d.ingredientType),
      SideOrderType(d.sideOrderType), FurnitureType(d.furnitureType), AccessType(d.furnitureAccessType),
      ItemsCount(itemsCount) {}

void BoxItemX::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "Position", Position);
    rj::Read(j, "Rotation", Rotation);
    rj::Read(j, "CartType", CartType);
    rj::Read(j, "IngredientType", IngredientType);
    rj::Read(j, "SideOrderType", SideOrderType);
    rj::Read(j, "FurnitureType", FurnitureType);
    rj::Read(j, "AccessType", AccessType);
    rj::Read(j, "ItemsCount", ItemsCount);
    rj::Read(j, "isTrashed", isTrashed);
}

void BoxItemX::Normalize() {
    // A loaded count of 20 comes down to 12, the largest pack.
    ItemsCount = rj::ClampCount(ItemsCount, kMaxItems);
}

nlohmann::ordered_json BoxItemX::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["Position"] = rj::Vec(Position, engine::Vector3{0.f});
    o["Rotation"] = rj::Vec(Rotation, engine::Vector3{0.f});
    o["CartType"] = rj::Enum(CartType);
    // Each kind is written whatever CartType says, so ReadJson can read them all without choosing
    // by type.
    o["IngredientType"] = rj::Enum(IngredientType);
    o["SideOrderType"] = rj::Enum(SideOrderType);
    o["FurnitureType"] = rj::Enum(FurnitureType);
    o["AccessType"] = rj::Enum(AccessType);
    o["ItemsCount"] = ItemsCount;
    o["isTrashed"] = isTrashed;
    return o;
}
