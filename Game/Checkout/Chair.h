#pragma once
#include "Engine/Core/Component.h"

class DiningTable;

// One seat of a dining set.
class Chair : public engine::Component {
public:
    bool isOccupied = false;
    bool hasTrash = false;
    DiningTable* table() const { return table_.get(); }
    int ChairIndex() const { return chairIndex_; }
    int TableIndex() const;
    void Init(DiningTable* table, int chairIndex);

private:
    engine::Ref<DiningTable> table_;
    int chairIndex_ = 0;
};
