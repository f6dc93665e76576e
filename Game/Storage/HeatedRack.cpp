/*
 * Registers a heated rack once, makes sure the saved list has an entry for it and leaves the
 * refilling of its levels to the sibling MovableStorage_Customers. SavePosition registers first,
 * then writes the pose into the entry at the storage's index.
 */
#include "Game/Storage/HeatedRack.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/FurnitureEntries.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/Storage_Shelfs.h"

PIZZERIA_COMPONENT(HeatedRack);

MovableStorage_Customers* HeatedRack::storage() const {
    return GetComponent<MovableStorage_Customers>();
}

int HeatedRack::FurnitureIndex() const {
    auto* s = storage();
    return s ? s->FurnitureIndex() : -1;
}

void HeatedRack::SaveMovableData(engine::Transform* t) {
    EnvInitializer* env = EnvInitializer::Instance();
    if (added_ || !env || !t) return;
    added_ = true;
    const int index = env->RegisterHeatedRack(this);
    furniture::AppendEntryIfMissing<HeatedRacksData>(
        HeatedRacksData::Instance().HeatedRacks, env->HeatedRacks.size(), t->position(), t->eulerAngles(), 4);
    // Comes after the append, so that a newly placed rack already has its entry in the list when
    // the storage is handed the index.
    if (auto* s = storage()) s->InstantiateRackItems(index);
    if (auto* shop = PizzaShopManager::Instance())
        if (auto* shelfs = GetComponent<Storage_Shelfs>()) shop->PizzaRacks.emplace_back(shelfs);
}

void HeatedRack::SavePosition(engine::Transform* t) {
    SaveMovableData(t);
    furniture::StorePose<HeatedRacksData>(HeatedRacksData::Instance().HeatedRacks, FurnitureIndex(), t);
}
