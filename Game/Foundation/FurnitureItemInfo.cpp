/*
 * Fills a delivery box's item type and contained furniture from scene fields; a missing field
 * keeps its default.
 */
#include "Game/Foundation/FurnitureItemInfo.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Foundation/CatalogueFields.h"

PIZZERIA_COMPONENT(FurnitureItemInfo);

void FurnitureItemInfo::Deserialize(const nlohmann::json& fields, engine::LoadContext&) {
    CatalogueFields f(fields, "FurnitureItemInfo");
    f.Read("_cartItemType", _cartItemType);
    f.Read("_ContainedItem", _ContainedItem);
}
