#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

class DiningTable;
class TrayGarbage;

// One seat of a dining set: where a diner stands and sits, and the tray left on it.
class Chair : public engine::Component {
public:
    bool isOccupied = false;
    bool hasTrash = false;
    engine::Ref<TrayGarbage> ServedTray;
    engine::Ref<engine::GameObject> StandingPoint;
    engine::Ref<engine::GameObject> SittingPoint;

    DiningTable* table() const { return table_.get(); }
    int ChairIndex() const { return chairIndex_; }
    int TableIndex() const;
    void Init(DiningTable* table, int chairIndex);
    // Free: neither held by a customer nor holding a tray.
    bool Free() const { return !isOccupied && !hasTrash; }

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Ref<DiningTable> table_;
    int chairIndex_ = 0;
};
