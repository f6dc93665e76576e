/*
 * Shows one growth step as a row and carries out its purchase. SetupGrowth binds the row to a
 * catalogue entry, and SectionLockingUnlocking derives its state from the saved growth and store
 * level. A purchase checks that state again, takes the payment, raises and saves CurrentGrowth,
 * and only then has the growth rows evaluated. Evaluating a row also applies the current floor
 * stage through GrowthAreas.
 */
#include "Game/Store/GrowthUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Presentation/Messages/LadderMessages.h"
#include "Game/Store/GrowthAreas.h"
#include "Game/Store/LadderRows.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreRowFields.h"
#include "Monetization/Services/MonetizationServices.h"

PIZZERIA_COMPONENT(GrowthUIReferences);

void GrowthUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    ReadLadderFields(r);
    r.Link("requiredSection_Text", requiredSection_Text);
}

void GrowthUIReferences::SetupGrowth(int loopIndex) {
    const GameDataManager* gdm = GameDataManager::instance();
    if (!gdm || loopIndex < 0 || loopIndex >= static_cast<int>(gdm->Growth.size())) return;
    // Points into the catalogue's own list, so that list must not be resized while rows use it. An
    // index out of range has already returned, leaving the row unchanged.
    growth = &gdm->Growth[static_cast<size_t>(loopIndex)];
    indexInGameData = growth->index;
    purchaseSectionIndex = loopIndex;
    SetupCommon(growth->Icon, growth->requiredStoreLevel, growth->price);
    // Shown one lower than stored: a requiredSection of 3 reads 2.
    StoreRowFields::SetText(requiredSection_Text, std::to_string(growth->requiredSection - 1));
    RefreshTexts();
    SectionLockingUnlocking(loopIndex);
}

void GrowthUIReferences::RefreshTexts() {
    if (growth)
        StoreRowFields::SetText(name_Text, Messages::GrowthNameLang(purchaseSectionIndex, growth->Name));
}

bool GrowthUIReferences::SectionLockingUnlocking(int k) {
    // Runs before the growth check, so the floor stage is applied even from a row that has no
    // entry.
    ManageSectionAreas();
    if (!growth) return false;
    const EconomyData& eco = EconomyData::Instance();
    ShowState(LadderRules::RowState(k, eco.CurrentGrowth, eco.CurrentStoreLevel, growth->requiredStoreLevel,
                                    growth->requiredSection));
    return state() == LadderRules::State::Buyable;
}

void GrowthUIReferences::ManageSectionAreas() {
    if (StoreManager* store = StoreManager::instance())
        GrowthAreas::Apply(store->sectionAreasArray, EconomyData::Instance().CurrentGrowth);
}

void GrowthUIReferences::OnPurchaseButton() {
    if (!growth) return;
    // The state is worked out afresh, since the levels may have changed after the row was last
    // drawn. A second click after a purchase is judged against the raised CurrentGrowth.
    if (!SectionLockingUnlocking(purchaseSectionIndex)) {
        engine::Debug::Log("Growth row " + std::to_string(purchaseSectionIndex) + " cannot be bought now");
        return;
    }
    // Payment comes before the level change, so a refused payment leaves the growth level and the
    // save as they were.
    if (!Pay(growth->price)) return;
    engine::Debug::Log("Section Purchased: " + std::to_string(purchaseSectionIndex));
    auto& eco = EconomyData::Instance();
    eco.CurrentGrowth += 1;
    EconomyData::Save();
    MonetizationServices::Analytics::SendAppMetricaEvent(
        "GameData", {"Economy", "ExpansionLevel", std::to_string(eco.CurrentGrowth)});
    if (StoreManager* store = StoreManager::instance()) LadderRows::EvaluateGrowth(*store);
    UnlockedFeedback();
}
