/*
 * Supplies the kitchen side of the shared carry-and-place behaviour: fields are read from JSON,
 * each rack learns its owner and level, and the pick-up hook clears CanBakePizza on a BakePizzas
 * component of the same object.
 */
#include "Game/Storage/MovableStorage.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Storage/HoverItem.h"
#include "Game/Storage/ItemPlacement.h"

PIZZERIA_COMPONENT(MovableStorage);

void MovableStorage::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "Furniture", Furniture);
    engine::fields::Read(f, "ShelfType", ShelfType);
    std::vector<std::string> racks;
    if (engine::fields::Read(f, "ItemRacks", racks)) ctx.LinkAll(ItemRacks, racks);
    ReadFurnitureFields(f, ctx);
}

const char* MovableStorage::PlacedLayer() const {
    return EconomyData::Instance().isTutorial ? "Default" : "MovableStorage";
}

void MovableStorage::OnPickedUp() {
    if (auto* bake = GetComponent<BakePizzas>()) bake->CanBakePizza = false;
}

void MovableStorage::WirePortions() {
    // The slot number is the level, so an empty slot is skipped but still counts: with only slots
    // 0 and 2 filled, the racks get levels 0 and 2.
    for (size_t i = 0; i < ItemRacks.size(); ++i)
        if (ItemPlacement* p = ItemRacks[i].get()) p->SetItemStorage(this, static_cast<int>(i));
}

void MovableStorage::DescribeForHover(HoverItem& item) const {
    MovableFurniture::DescribeForHover(item);
    item.shelf = ShelfType;
}
