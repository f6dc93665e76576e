/*
 * Tracks which chairs of a table are taken or hold a tray, and mirrors trays, tip count and
 * placement into the table's saved entry. SaveMovableData registers the table with the shop and
 * sets FurnitureIndex, by which the saving methods find that entry; while the index is out of
 * range they write nothing to the record. A customer gets a chair in AddCustomer and gives it up
 * in RemovePeekCustomer, which leaves a tray, or in ReleaseChair, which does not.
 */
#include "Game/Checkout/DiningTable.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Customers/CustomerController.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/FurnitureEntries.h"
#include "Game/Storage/MovableStorage_Customers.h"

PIZZERIA_COMPONENT(DiningTable);

void DiningTable::Awake() {
    // Chairs listed in the loaded fields win; the children are searched only when the list is
    // empty.
    if (Chairs.empty()) {
        std::vector<Chair*> found;
        gameObject()->GetComponentsInChildren(found, true);
        for (Chair* c : found)
            Chairs.emplace_back(c);
    }
    if (!tipSystemManager) tipSystemManager = GetComponentInChildren<TipSystemManager>(true);
}

void DiningTable::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::vector<std::string> chairs;
    if (engine::fields::Read(f, "Chairs", chairs)) ctx.LinkAll(Chairs, chairs);
}

bool DiningTable::SittingsAvailable() const {
    for (auto& c : Chairs)
        if (c && c->Free()) return true;
    return false;
}

bool DiningTable::SittingsAvailableTrash() const {
    for (auto& c : Chairs)
        if (c && !c->hasTrash) return true;
    return false;
}

bool DiningTable::HasTrash(engine::Vector3& pos) const {
    for (auto& c : Chairs) {
        if (!c || !c->hasTrash) continue;
        TrayGarbage* tray = c->ServedTray.get();
        // A chair marked with trash but without a tray object reports its own position.
        pos = tray ? tray->transform()->position() : c->transform()->position();
        return true;
    }
    return false;
}

bool DiningTable::AddCustomer(CustomerController* customer, Chair*& chair) {
    chair = nullptr;
    for (auto& c : Chairs) {
        if (!c || !c->Free()) continue;
        chair = c.get();
        // Marked before returning, so the next caller cannot be given the same chair.
        chair->isOccupied = true;
        CustomersQueue.emplace_back(customer);
        return true;
    }
    return false;
}

void DiningTable::RemovePeekCustomer(Chair* chair) {
    if (!CustomersQueue.empty()) CustomersQueue.pop_front();
    if (!chair) return;
    chair->isOccupied = false;
    chair->hasTrash = true;
    SetLeftover(chair->ChairIndex(), true);
    // The tip is left once, here: a tray shown again after a restart or carried off by hand adds none.
    if (TipSystemManager* tips = tipSystemManager.get()) {
        TrayGarbage* tray = chair->ServedTray.get();
        tips->ActiveCash(tray ? tray->transform()->position() : chair->transform()->position());
    }
}

void DiningTable::ReleaseChair(const CustomerController* customer, Chair* chair) {
    // Removes this customer wherever it stands in the queue, not just at the front, and drops
    // references that have gone null.
    std::erase_if(CustomersQueue, [&](const auto& c) { return !c || c.get() == customer; });
    if (chair) chair->isOccupied = false;
}

void DiningTable::ClearLeftover(int chairIndex) {
    SetLeftover(chairIndex, false);
}

void DiningTable::SaveCash(int n) {
    // Kept even when the table has no entry yet, so that SavePosition can write the count later.
    tipNotes = n;
    auto& tables = DiningTablesData::Instance().Tables;
    if (FurnitureIndex < 0 || FurnitureIndex >= static_cast<int>(tables.size())) return;
    tables[static_cast<size_t>(FurnitureIndex)].NumberOfCash = n;
    DiningTablesData::Save();
}

void DiningTable::SetLeftover(int chairIndex, bool value) {
    auto& tables = DiningTablesData::Instance().Tables;
    if (FurnitureIndex < 0 || FurnitureIndex >= static_cast<int>(tables.size())) return;
    auto& flags = tables[static_cast<size_t>(FurnitureIndex)].ChairsWithLeftover;
    if (chairIndex < 0 || chairIndex >= static_cast<int>(flags.size())) return;
    flags[static_cast<size_t>(chairIndex)] = value;
    DiningTablesData::Save();
}

void DiningTable::SaveMovableData(engine::Transform* t, int notes) {
    PizzaShopManager* shop = PizzaShopManager::Instance();
    // Registration happens once: with added_ set, a later call returns here and the table is not
    // listed twice.
    if (added_ || !shop || !t) return;
    added_ = true;
    shop->DiningTables.emplace_back(this);
    auto& tables = DiningTablesData::Instance().Tables;
    furniture::AppendEntryIfMissing<DiningTablesData>(tables, shop->DiningTables.size(), *t, notes);
    // The index is the table's place in the shop's list, so the third table registered gets 2 and
    // uses entry 2 of the record.
    FurnitureIndex = static_cast<int>(shop->DiningTables.size()) - 1;
    if (auto* m = GetComponent<MovableStorage_Customers>()) m->SetFurnitureIndex(FurnitureIndex);
    const bool hasEntry = FurnitureIndex < static_cast<int>(tables.size());
    for (size_t i = 0; i < Chairs.size(); ++i) {
        Chair* c = Chairs[i].get();
        if (!c) continue;
        c->Init(this, static_cast<int>(i));
        c->isOccupied = false;
        // Without a saved entry, or for a chair at or past kChairCount, there is no flag to read
        // and the chair starts without a tray.
        c->hasTrash = hasEntry && i < TableData::kChairCount &&
                      tables[static_cast<size_t>(FurnitureIndex)].ChairsWithLeftover[i];
        if (TrayGarbage* tray = c->ServedTray.get()) tray->gameObject()->SetActive(c->hasTrash);
    }
    // Spawn lays the notes one by one and each reports back through SaveCash, so a saved 3 passes
    // through 1 and 2 before tipNotes is 3 again.
    tipNotes = notes;
    // The saved notes, exactly: the trays restored above leave none of their own.
    if (TipSystemManager* tips = tipSystemManager.get()) tips->Spawn(notes);
}

void DiningTable::SavePosition(engine::Transform* t) {
    // Registers a table that is placed for the first time; for one already added it returns at
    // once and only the entry below is updated.
    SaveMovableData(t, tipNotes);
    auto& tables = DiningTablesData::Instance().Tables;
    if (!t || FurnitureIndex < 0 || FurnitureIndex >= static_cast<int>(tables.size())) return;
    auto& entry = tables[static_cast<size_t>(FurnitureIndex)];
    entry.SetTransform(*t);
    entry.NumberOfCash = tipNotes;
    DiningTablesData::Save();
}
