#pragma once
#include "Game/Store/LadderRow.h"

struct GrowthInfo;

// One row of the growth list: a stage of the shop's floor.
class GrowthUIReferences : public LadderRow {
public:
    engine::Ref<engine::Text> requiredSection_Text;
    int purchaseSectionIndex = 0;
    const GrowthInfo* growth = nullptr;

    // Shows catalogue entry `loopIndex` and evaluates the row.
    void SetupGrowth(int loopIndex);
    // Owned, buyable or locked by the current levels, for the row at list position `k`; also shows
    // the current floor stage. True when buyable.
    bool SectionLockingUnlocking(int k);
    static void ManageSectionAreas();
    // Buys the next growth step; only this row's own, when it is the next one.
    void OnPurchaseButton() override;
    void RefreshTexts() override;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
