/*
 * Chooses the hint for one store tab from the economy flags and from whether the tab's own section
 * is already open. The products tab uses just the marker, and the manage tab goes through the
 * shared marker-or-spotlight choice.
 */
#include "Game/Store/IndicationStoreSection.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Store/IndicationStoreHints.h"

PIZZERIA_COMPONENT(IndicationStoreSection);

namespace hints = IndicationStoreHints;

void IndicationStoreSection::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    ReadHintFields(f, ctx);
    engine::fields::ReadEnum(f, "sectionType", sectionType, {"Product", "Manage", "", "Services"});
    std::string p;
    if (engine::fields::Read(f, "handIndication", p)) ctx.LinkObject(handIndication, p);
    if (engine::fields::Read(f, "relevantSection", p)) ctx.LinkObject(relevantSection, p);
}

void IndicationStoreSection::Evaluate() {
    const bool open = relevantSection && relevantSection->activeSelf();
    if (sectionType == SectionType::Product) {
        hints::SetShown(handIndication.get(), hints::HasNewFurniture() && !open);
        return;
    }
    if (sectionType != SectionType::Manage) return;
    const DoubleBool* ladder = open ? nullptr : hints::BuyableLadder();
    if (!ladder) {
        hints::SetShown(handIndication.get(), false);
        // Another hint may hold the shared spotlight at this moment, so it is hidden only if it
        // sits on this tab's rectangle.
        HideOwnSpotlight();
        return;
    }
    MarkerOrSpotlight(*ladder, handIndication.get());
}

void IndicationStoreSection::OnClick() {
    // ShowMask stays set here: opening the tab does not use up the first-time hint, which the
    // purchase row clears when it is pressed.
    hints::SetShown(handIndication.get(), false);
    hints::HideSpotlight();
}
