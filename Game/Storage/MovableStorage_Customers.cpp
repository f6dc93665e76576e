/*
 * Ties the levels of customer-side furniture to its Storage_Shelfs and restocks them from the
 * saved heated-rack entry. WirePortions gives each ItemPlacement its level number and sets it on
 * the shelf rack of the same index. InstantiateRackItems relies on that shared index to match
 * saved portion, placement and rack. The furniture index is held both here and on the shelves, so
 * change it through SetFurnitureIndex.
 */
#include "Game/Storage/MovableStorage_Customers.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Storage/HoverItem.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/PortionStock.h"
#include "Game/Storage/Storage_Shelfs.h"

PIZZERIA_COMPONENT(MovableStorage_Customers);

void MovableStorage_Customers::WirePortions() {
    if (!storage_) storage_ = GetComponent<Storage_Shelfs>();
    Storage_Shelfs* s = storage_.get();
    for (size_t i = 0; i < PizzaRacks.size(); ++i) {
        ItemPlacement* p = PizzaRacks[i].get();
        if (!p) continue;
        p->SetPizzaStorage(this, static_cast<int>(i));
        // A level beyond the shelves' own list still learns its number, but no shelf rack points
        // at it.
        if (s && i < s->Racks.size()) s->Racks[i].itemPlacement = p;
    }
}

void MovableStorage_Customers::DescribeForHover(HoverItem& item) const {
    MovableFurniture::DescribeForHover(item);
    // Display furniture tells how many items its levels hold; a dining set has no levels.
    for (auto& p : PizzaRacks)
        if (p) item.shelf = p->PlacementType;
    // With levels present the amount restarts at zero and sums the live pieces of all racks.
    // Without levels the amount set by the base class stays.
    if (Storage_Shelfs* s = shelfs(); s && !PizzaRacks.empty()) {
        item.amount = 0;
        for (const auto& rack : s->Racks)
            item.amount += rack.LiveCount();
    }
}

Storage_Shelfs* MovableStorage_Customers::shelfs() const {
    // Works before WirePortions has filled the cache, at the price of a component lookup on each
    // call.
    return storage_ ? storage_.get() : GetComponent<Storage_Shelfs>();
}

ItemPlacement* MovableStorage_Customers::Portion(int index) const {
    // Callers get null both for an index out of range and for an empty slot, so one null check
    // covers both.
    if (index < 0 || index >= static_cast<int>(PizzaRacks.size())) return nullptr;
    return PizzaRacks[static_cast<size_t>(index)].get();
}

void MovableStorage_Customers::SetFurnitureIndex(int index) {
    furnitureIndex_ = index;
    if (Storage_Shelfs* s = shelfs()) s->FurnitureIndex = index;
}

void MovableStorage_Customers::InstantiateRackItems(int index) {
    // Done before the checks below, so the index is recorded even when nothing can be rebuilt.
    SetFurnitureIndex(index);
    auto& racks = HeatedRacksData::Instance().HeatedRacks;
    Storage_Shelfs* s = shelfs();
    GameDataManager* gdm = GameDataManager::instance();
    if (!s || !gdm || index < 0 || index >= static_cast<int>(racks.size())) return;
    HeatedRackX& entry = racks[static_cast<size_t>(index)];
    bool clamped = false;
    // Pizzas first, then side orders.
    for (int pass = 0; pass < 2; ++pass) {
        const bool pizzas = pass == 0;
        for (int p = 0; p < StorageBase::kPortionCount && p < static_cast<int>(entry.Racks.size()); ++p) {
            // Taken by reference, so a count lowered further down changes the saved entry itself.
            PizzaStorage& saved = entry.Racks[static_cast<size_t>(p)];
            ItemPlacement* placement = Portion(p);
            if (!placement || saved.ItemCount <= 0) continue;
            engine::TemplatePtr piece;
            int packSize = 0;
            if (pizzas) {
                if (saved.ItemType != ItemType::Pizza || saved.Type == PizzaTypes::None) continue;
                const PizzaInfo* info = gdm->GetPizzaInfo(saved.Type);
                if (!info) continue;
                placement->selectedItemType = ItemType::Pizza;
                placement->EnablePricePlate(info, nullptr);
                piece = info->Template();
                packSize = ItemPlacement::kPizzaLimit;
            } else {
                if (saved.ItemType != ItemType::SideOrder || saved.sideOrderType == SideOrderTypes::None)
                    continue;
                const SideOrderInfo* info = gdm->GetSideOrderInfo(saved.sideOrderType);
                if (!info) continue;
                placement->selectedItemType = ItemType::SideOrder;
                placement->EnablePricePlate(nullptr, info);
                piece = info->Template();
                packSize = static_cast<int>(info->PiecesPerPack);
            }
            // Clamping comes before Fill so that the saved count agrees with the pieces laid out:
            // 8 saved on a level with 6 points becomes 6. The |= still calls ClampToPoints for
            // each portion and remembers whether one of them was lowered.
            clamped |= PortionStock::ClampToPoints(*placement, packSize, saved.ItemCount);
            PortionStock::Fill(*placement, s->Racks[static_cast<size_t>(p)], piece, packSize, saved.ItemCount,
                               pizzas);
        }
    }
    // One save covers both passes, and an entry that needed no correction is not written again.
    if (clamped) HeatedRacksData::Save();
}

void MovableStorage_Customers::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "Furniture", Furniture);
    std::vector<std::string> racks;
    if (engine::fields::Read(f, "PizzaRacks", racks)) ctx.LinkAll(PizzaRacks, racks);
    ReadFurnitureFields(f, ctx);
}
