/*
 * Registers a fridge with the shop once, ties it to a saved entry through its registration index
 * and refills its levels from that entry. SavePosition runs SaveMovableData first, so a fridge
 * that is set down for the first time has an entry before its pose is stored. The index lives on
 * the sibling MovableStorage_Customers; without that component it reads as -1 and no pose is
 * written.
 */
#include "Game/Storage/Fridge.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/FurnitureEntries.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PortionStock.h"
#include "Game/Storage/Storage_Shelfs.h"

PIZZERIA_COMPONENT(Fridge);

MovableStorage_Customers* Fridge::storage() const {
    return GetComponent<MovableStorage_Customers>();
}

int Fridge::FurnitureIndex() const {
    auto* s = storage();
    return s ? s->FurnitureIndex() : -1;
}

void Fridge::SaveMovableData(engine::Transform* t) {
    EnvInitializer* env = EnvInitializer::Instance();
    if (added_ || !env || !t) return;
    // Set only once env and the transform are there, so a call that came too early can be
    // repeated, while a later SavePosition cannot register the fridge twice.
    added_ = true;
    const int index = env->RegisterFridge(this);
    furniture::AppendEntryIfMissing<RefrigeratorsData>(RefrigeratorsData::Instance().Refrigerators,
                                                       env->Refrigerators.size(), t->position(),
                                                       t->eulerAngles(), 4);
    // SavePosition reads the index back from the storage, so it has to be set before the first
    // pose is stored.
    if (auto* s = storage()) s->SetFurnitureIndex(index);
    InstantiateFrdigeItems(index);
    if (auto* shop = PizzaShopManager::Instance())
        if (auto* shelfs = GetComponent<Storage_Shelfs>()) shop->PizzaRacks.emplace_back(shelfs);
}

void Fridge::SavePosition(engine::Transform* t) {
    SaveMovableData(t);
    furniture::StorePose<RefrigeratorsData>(RefrigeratorsData::Instance().Refrigerators, FurnitureIndex(), t);
}

void Fridge::InstantiateFrdigeItems(int index) {
    auto& fridges = RefrigeratorsData::Instance().Refrigerators;
    MovableStorage_Customers* s = storage();
    Storage_Shelfs* shelfs = s ? s->shelfs() : nullptr;
    GameDataManager* gdm = GameDataManager::instance();
    if (!shelfs || !gdm || index < 0 || index >= static_cast<int>(fridges.size())) return;
    FridgeObject& entry = fridges[static_cast<size_t>(index)];
    bool clamped = false;
    // Bounded by the saved list too, so an entry with fewer portions leaves the remaining levels
    // as they are.
    for (int p = 0; p < StorageBase::kPortionCount && p < static_cast<int>(entry.Portions.size()); ++p) {
        FridgePortion& saved = entry.Portions[static_cast<size_t>(p)];
        ItemPlacement* placement = s->Portion(p);
        if (!placement || saved.ItemCount <= 0 || saved.sideOrderType == SideOrderTypes::None) continue;
        const SideOrderInfo* info = gdm->GetSideOrderInfo(saved.sideOrderType);
        if (!info) continue;
        const int packSize = static_cast<int>(info->PiecesPerPack);
        placement->selectedItemType = ItemType::SideOrder;
        placement->EnablePricePlate(nullptr, info);
        // Clamping comes before Fill so that the count fits the display points. The |= still runs
        // the call for later portions after one was clamped, and a single save after the loop
        // covers them together.
        clamped |= PortionStock::ClampToPoints(*placement, packSize, saved.ItemCount);
        PortionStock::Fill(*placement, shelfs->Racks[static_cast<size_t>(p)], info->Template(), packSize,
                           saved.ItemCount, false);
    }
    if (clamped) RefrigeratorsData::Save();
}
