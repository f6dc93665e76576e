#include "Game/Checkout/Chair.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Checkout/DiningTable.h"

PIZZERIA_COMPONENT(Chair);

int Chair::TableIndex() const {
    return table_ ? table_->FurnitureIndex : -1;
}

void Chair::Init(DiningTable* table, int chairIndex) {
    table_ = table;
    chairIndex_ = chairIndex;
}
