/*
 * Ties a delivered box to its saved entry and keeps the pieces shown in it in step with the saved
 * count. GenerateBoxItems must run first, because it sets the BoxIndex through which Entry finds
 * the record. For side orders it then spawns the pieces on the layout that fits the pack size.
 * TakePiece later removes them from the back, lowering both counts and saving each time.
 */
#include "Game/Store/ItemInformation.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/Foundation/FurnitureItemInfo.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Store/TransformGroup.h"
#include <algorithm>

PIZZERIA_COMPONENT(ItemInformation);

void ItemInformation::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "remainingAmount", remainingAmount);
}

BoxItemX* ItemInformation::Entry() const {
    auto& boxes = DeliverableData::Instance().AvailableBoxes;
    // The result points into the list itself, so callers fetch it again for each use instead of
    // keeping it while entries may be added.
    if (BoxIndex < 0 || BoxIndex >= static_cast<int>(boxes.size())) return nullptr;
    return &boxes[static_cast<size_t>(BoxIndex)];
}

void ItemInformation::GenerateBoxItems(int entryIndex) {
    const int count = static_cast<int>(DeliverableData::Instance().AvailableBoxes.size());
    if (entryIndex < 0 || entryIndex >= count) {
        engine::Debug::LogError("Box entry " + std::to_string(entryIndex) + " does not exist");
        BoxIndex = -1;
        return;
    }
    BoxIndex = entryIndex;
    if (selectedItemType == ItemType::SideOrder) PlaceSideOrders();
}

void ItemInformation::PlaceSideOrders() {
    const GameDataManager* gdm = GameDataManager::instance();
    const SideOrderInfo* info = gdm ? gdm->GetSideOrderInfo(selectedSideOrderType) : nullptr;
    if (!info) return;
    furnitureType = info->ShelfType;
    const BoxItemX* entry = Entry();
    // The saved count replaces the default, so a restored box that was partly emptied shows only
    // what is left.
    remainingAmount = entry ? entry->ItemsCount : 0;
    if (!GetComponentInParent<FurnitureItemInfo>()) {
        engine::Debug::LogError("Parent FurnitureItemInfo not found.");
        return;
    }
    std::vector<TransformGroup*> groups;
    gameObject()->GetComponentsInChildren(groups, true);
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const TransformGroup* g) { return g->PType == info->PiecesPerPack; });
    if (it == groups.end()) return;
    const engine::TemplatePtr piece = info->Template();
    if (!piece) return;
    const auto points = (*it)->points();
    // The smaller of count and layout points decides: 5 items on 8 points give 5 pieces, while 12
    // items on 8 points give 8 pieces and remainingAmount stays 12.
    for (int i = 0; i < remainingAmount && i < static_cast<int>(points.size()); ++i) {
        engine::Transform* p = points[static_cast<size_t>(i)];
        if (engine::GameObject* g = engine::Instantiate(piece, p->position(), p->rotation(), transform()))
            instantiatedItems.emplace_back(g);
    }
}

void ItemInformation::RemoveItemFromData() {
    BoxItemX* entry = Entry();
    if (!entry) {
        engine::Debug::LogError("Box data not found for piece removal!");
        return;
    }
    // Both counts stop at zero independently, so neither can go negative.
    if (remainingAmount > 0) --remainingAmount;
    if (entry->ItemsCount > 0) --entry->ItemsCount;
    DeliverableData::Save();
}

void ItemInformation::PruneDeadPieces() {
    std::erase_if(instantiatedItems, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

engine::GameObject* ItemInformation::PeekPiece() const {
    // Being const, this cannot prune, so it skips dead references from the back and lands on the
    // same piece TakePiece would hand out.
    for (auto it = instantiatedItems.rbegin(); it != instantiatedItems.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

engine::GameObject* ItemInformation::TakePiece() {
    PruneDeadPieces();
    if (instantiatedItems.empty() || remainingAmount <= 0) return nullptr;
    // The pointer is read before pop_back drops its reference. The piece is not reparented here,
    // so it still hangs under the box when the caller receives it.
    engine::GameObject* piece = instantiatedItems.back().get();
    instantiatedItems.pop_back();
    RemoveItemFromData();
    return piece;
}
