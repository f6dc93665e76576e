#pragma once
#include "Game/Store/LadderRow.h"

struct LicenseInfo;

// One row of the licence list: a licence level with what it unlocks.
class LicenseUIReferences : public LadderRow {
public:
    engine::Ref<engine::Text> description_Text, requiredLicense_Text;
    int purchaseLicenseIndex = 0;
    const LicenseInfo* licenseInfo = nullptr;

    // Shows catalogue entry `loopIndex` and evaluates the row.
    void SetupLicense(int loopIndex);
    // Owned, buyable or locked by the current levels; true when buyable.
    bool LicenseLockingUnlocking(int loopIndex);
    // Buys the next licence level; only this row's own, when it is the next one.
    void OnPurchaseButton() override;
    void RefreshTexts() override;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
