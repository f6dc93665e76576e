/*
 * Decides what a tab's hint shows: the marker for new furniture, or the marker or spotlight for a
 * ladder step. Evaluate looks the flags up on every call and shows nothing new while the tab's own
 * list is open. A click clears both marker and spotlight.
 */
#include "Game/Store/IndicationStoreBar.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Store/IndicationStoreHints.h"

PIZZERIA_COMPONENT(IndicationStoreBar);

namespace hints = IndicationStoreHints;

void IndicationStoreBar::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    ReadHintFields(f, ctx);
    engine::fields::ReadEnum(f, "manageBar", manageBar, {"Licenses", "Growth", "Furniture", "Product"});
    std::string p;
    if (engine::fields::Read(f, "indication", p)) ctx.LinkObject(indication, p);
    if (engine::fields::Read(f, "dependentObject", p)) ctx.LinkObject(dependentObject, p);
}

// The result points into EconomyData rather than at a copy. Furniture and Product tabs get null.
const DoubleBool* IndicationStoreBar::LadderFor(ManageBar bar) {
    const auto& e = EconomyData::Instance();
    if (bar == ManageBar::Licenses && e.NewLicense.Available) return &e.NewLicense;
    // Licences go first: growth waits while a licence can be bought.
    if (bar == ManageBar::Growth && e.NewGrowth.Available && !e.NewLicense.Available) return &e.NewGrowth;
    return nullptr;
}

void IndicationStoreBar::Evaluate() {
    // A tab without a linked list counts as closed, so its hint can still show.
    const bool open = dependentObject && dependentObject->activeSelf();
    if (manageBar == ManageBar::Furniture) {
        hints::SetShown(indication.get(), hints::HasNewFurniture() && !open);
        return;
    }
    const DoubleBool* ladder = open ? nullptr : LadderFor(manageBar);
    if (!ladder) {
        // A Product tab's marker is left as it stands.
        if (manageBar != ManageBar::Product) hints::SetShown(indication.get(), false);
        HideOwnSpotlight();
        return;
    }
    MarkerOrSpotlight(*ladder, indication.get());
}

void IndicationStoreBar::OnClick() {
    hints::SetShown(indication.get(), false);
    hints::HideSpotlight();
}
