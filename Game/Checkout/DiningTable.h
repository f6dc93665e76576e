#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IMoveable.h"
#include <deque>
#include <vector>

class Chair;
class CustomerController;
class TipSystemManager;

// A table with its chairs, tied to its entry in the dining tables record.
class DiningTable : public engine::Component, public IMoveable {
public:
    int FurnitureIndex = -1;
    std::vector<engine::Ref<Chair>> Chairs;
    // Customers that took a chair here, oldest first.
    std::deque<engine::Ref<CustomerController>> CustomersQueue;
    // Tip notes lying on the table, as saved; the pile keeps it up to date.
    int tipNotes = 0;
    engine::Ref<TipSystemManager> tipSystemManager;

    // Some chair is neither occupied nor holding a tray.
    bool SittingsAvailable() const;
    // Some chair holds no tray.
    bool SittingsAvailableTrash() const;
    // Some chair holds a tray; `pos` becomes the first such tray's position.
    bool HasTrash(engine::Vector3& pos) const;

    // Appends the customer and gives it the first free chair, marked occupied; false (and `chair`
    // null) when no chair is free.
    bool AddCustomer(CustomerController* customer, Chair*& chair);
    // The meal at `chair` is over: drops the oldest customer, the chair is freed and holds a tray,
    // which is saved; the tray leaves one tip note on the table.
    void RemovePeekCustomer(Chair* chair);
    // A customer that never ate at `chair` lets it go: freed, no tray.
    void ReleaseChair(const CustomerController* customer, Chair* chair);
    // The tray on chair `chairIndex` was cleared: saved.
    void ClearLeftover(int chairIndex);
    // The pile now holds `n` notes: saved with the table.
    void SaveCash(int n);

    bool Added() const override { return added_; }
    void SetAdded(bool a) override { added_ = a; }
    void SaveMovableData(engine::Transform*) override {}
    void SavePosition(engine::Transform* t) override;
    void SaveMovableData(engine::Transform* t, int notes) override;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void SetLeftover(int chairIndex, bool value);
    bool added_ = false;
};
