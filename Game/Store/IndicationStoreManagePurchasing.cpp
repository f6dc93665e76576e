/*
 * Decides whether one store row shows its purchase hint, and in which form. Evaluate first
 * requires the row's list to be visible, then either matches the row against the newest flagged
 * furniture or asks IndicationStoreBar for the ladder behind barType. A ladder still in its
 * first-time state also freezes the list. OnClick undoes all of this and saves the cleared flag,
 * so later evaluations use the plain marker.
 */
#include "Game/Store/IndicationStoreManagePurchasing.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollView.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/IndicationStoreHints.h"

PIZZERIA_COMPONENT(IndicationStoreManagePurchasing);

namespace hints = IndicationStoreHints;

void IndicationStoreManagePurchasing::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    ReadHintFields(f, ctx);
    engine::fields::ReadEnum(f, "barType", barType, {"Licenses", "Growth", "Furniture", "Product"});
    std::string p;
    if (engine::fields::Read(f, "indication", p)) ctx.LinkObject(indication, p);
    if (engine::fields::Read(f, "dependentObject", p)) ctx.LinkObject(dependentObject, p);
    if (engine::fields::Read(f, "scrollRect", p)) ctx.Link(scrollRect, p);
    if (engine::fields::Read(f, "furnitureUIReferences", p)) ctx.Link(furnitureUIReferences, p);
}

void IndicationStoreManagePurchasing::Awake() {
    if (!scrollRect) scrollRect = GetComponentInParent<engine::ScrollView>();
    if (!furnitureUIReferences) furnitureUIReferences = GetComponentInParent<FurnitureUIReferences>();
}

void IndicationStoreManagePurchasing::SetScrolling(bool on) const {
    if (scrollRect) scrollRect->vertical = on;
}

void IndicationStoreManagePurchasing::Evaluate() {
    // A row whose list is not shown (or not yet known) points at nothing.
    if (!dependentObject && scrollRect) dependentObject = scrollRect->gameObject();
    if (!dependentObject || !dependentObject->activeInHierarchy()) return;
    if (barType == ManageBar::Furniture) {
        const auto& e = EconomyData::Instance();
        // The first set flag wins. With chairs and fridge both flagged, newest is ChairsSet, so
        // the fridge row gets no marker until the chairs flag is cleared.
        const FurnitureType newest = e.IsPepproniAvailable ? FurnitureType::OvenPepperoni
                                     : e.IsChairAvailable  ? FurnitureType::ChairsSet
                                     : e.IsFridgeAvailable ? FurnitureType::Fridge
                                                           : FurnitureType::None;
        // The None test keeps a row whose own type is None from matching when nothing is new.
        const bool mine = furnitureUIReferences && newest != FurnitureType::None &&
                          furnitureUIReferences->furnitureType == newest;
        hints::SetShown(indication.get(), mine);
        return;
    }
    // Only a row that can be bought now points at its ladder.
    const auto* button = GetComponent<engine::Button>();
    // A row without a Button component is not filtered out here; only a button that exists and is
    // not interactable drops the ladder.
    const DoubleBool* ladder =
        button && !button->interactable() ? nullptr : IndicationStoreBar::LadderFor(barType);
    if (!ladder) {
        hints::SetShown(indication.get(), false);
        return;
    }
    MarkerOrSpotlight(*ladder, indication.get(), kSpotlightDelay);
    // The cut-out sits on this row's rectangle, so the list must not move underneath it. In this
    // class only OnClick turns scrolling back on.
    if (ladder->ShowMask) SetScrolling(false);
}

void IndicationStoreManagePurchasing::OnClick() {
    hints::SetShown(indication.get(), false);
    hints::HideSpotlight();
    auto& e = EconomyData::Instance();
    DoubleBool* ladder = barType == ManageBar::Licenses ? &e.NewLicense
                         : barType == ManageBar::Growth ? &e.NewGrowth
                                                        : nullptr;
    // The record is written only when the flag really changes, so later presses of the same row
    // cost no save.
    if (ladder && ladder->ShowMask) {
        ladder->ShowMask = false;
        EconomyData::Save();
    }
    SetScrolling(true);
}
