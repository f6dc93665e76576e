/*
 * Fills the licence and growth lists with rows and keeps a saved flag per ladder that tells
 * whether a step can be bought now. Build has to run first, because the evaluate and refresh
 * passes walk the row lists it fills in the store. An evaluate pass lets each live row redraw its
 * state, gathers whether one is buyable and hands the answer to StoreFlag.
 */
#include "Game/Store/LadderRows.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Store/GrowthUIReferences.h"
#include "Game/Store/LicenseUIReferences.h"
#include "Game/Store/StoreManager.h"

namespace {
template <class Row>
Row* MakeRow(const engine::TemplatePtr& t, const engine::Ref<engine::GameObject>& parent) {
    // A missing template or container yields no row; the callers then skip that entry and go on.
    if (!t || !parent) return nullptr;
    engine::GameObject* g = engine::Instantiate(t, parent->transform());
    return g ? g->GetComponent<Row>() : nullptr;
}

void StoreFlag(DoubleBool& flag, bool available, const char* what) {
    engine::Debug::Log(std::string("More ") + what +
                       " available to unlock : " + (available ? "True" : "False"));
    // Evaluation runs often, so the save is written only when the answer differs from the stored
    // one.
    if (flag.Available == available) return;
    flag.Available = available;
    EconomyData::Save();
}
} // namespace

void LadderRows::Build(StoreManager& store, const engine::TemplatePtr& licenseRow,
                       const engine::TemplatePtr& growthRow) {
    const GameDataManager* gdm = GameDataManager::instance();
    if (!gdm) return;
    for (int i = 0; i < static_cast<int>(gdm->License.size()); ++i)
        if (auto* row = MakeRow<LicenseUIReferences>(licenseRow, store.licenseContainer)) {
            // The row keeps its catalogue index itself. Entries whose row could not be made are
            // not added, so the place in the list can fall behind the index and later passes use
            // the stored one.
            row->SetupLicense(i);
            store.licenseUIReferencesList_Instantiated.emplace_back(row);
        }
    for (int i = 0; i < static_cast<int>(gdm->Growth.size()); ++i)
        if (auto* row = MakeRow<GrowthUIReferences>(growthRow, store.growthContainer)) {
            row->SetupGrowth(i);
            store.growthUIReferencesList_Instantiated.emplace_back(row);
        }
    EvaluateLicenses(store);
    EvaluateGrowth(store);
}

void LadderRows::EvaluateLicenses(StoreManager& store) {
    bool any = false;
    // There is no early exit at the first buyable row: the call also redraws the row, so the later
    // ones still need it.
    for (auto& row : store.licenseUIReferencesList_Instantiated)
        if (row && row->LicenseLockingUnlocking(row->purchaseLicenseIndex)) any = true;
    StoreFlag(EconomyData::Instance().NewLicense, any, "licenses");
}

void LadderRows::EvaluateGrowth(StoreManager& store) {
    bool any = false;
    for (auto& row : store.growthUIReferencesList_Instantiated)
        if (row && row->SectionLockingUnlocking(row->purchaseSectionIndex)) any = true;
    // With no rows the floor still shows the saved stage.
    GrowthUIReferences::ManageSectionAreas();
    StoreFlag(EconomyData::Instance().NewGrowth, any, "growth");
}

void LadderRows::RefreshTexts(StoreManager& store) {
    for (auto& row : store.licenseUIReferencesList_Instantiated)
        if (row) row->RefreshTexts();
    for (auto& row : store.growthUIReferencesList_Instantiated)
        if (row) row->RefreshTexts();
}
