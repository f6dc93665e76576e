/*
 * Links a seat to its table and tray: Deserialize resolves the scene references, and Init gives
 * the seat its table and index.
 */
#include "Game/Checkout/Chair.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"

PIZZERIA_COMPONENT(Chair);

int Chair::TableIndex() const {
    // Read from the table on each call; -1 means no table.
    return table_ ? table_->FurnitureIndex : -1;
}

void Chair::Init(DiningTable* table, int chairIndex) {
    table_ = table;
    chairIndex_ = chairIndex;
    // A tray must already be linked here to learn its chair.
    if (TrayGarbage* tray = ServedTray.get()) tray->Init(this);
}

void Chair::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "ServedTray", path)) ctx.Link(ServedTray, path);
    if (engine::fields::Read(f, "StandingPoint", path)) ctx.LinkObject(StandingPoint, path);
    if (engine::fields::Read(f, "SittingPoint", path)) ctx.LinkObject(SittingPoint, path);
}
