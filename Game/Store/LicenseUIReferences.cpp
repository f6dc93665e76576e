/*
 * Drives one licence row, from catalogue entry to purchase. SetupLicense ties the row to its
 * entry, and until then licenseInfo is null and the other row methods return early. A purchase
 * evaluates the row again, takes the payment, raises the saved licence level and then refreshes
 * the parts of the store that depend on that level.
 */
#include "Game/Store/LicenseUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/Messages/LadderMessages.h"
#include "Game/Store/LadderRows.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreRowFields.h"
#include "Monetization/Services/MonetizationServices.h"

PIZZERIA_COMPONENT(LicenseUIReferences);

void LicenseUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    ReadLadderFields(r);
    r.Link("description_Text", description_Text);
    r.Link("requiredLicense_Text", requiredLicense_Text);
}

void LicenseUIReferences::SetupLicense(int loopIndex) {
    const GameDataManager* gdm = GameDataManager::instance();
    // An index outside the catalogue changes nothing, so a fresh row stays inert.
    if (!gdm || loopIndex < 0 || loopIndex >= static_cast<int>(gdm->License.size())) return;
    // This points into the catalogue's own vector and holds only while that vector is not resized.
    licenseInfo = &gdm->License[static_cast<size_t>(loopIndex)];
    purchaseLicenseIndex = indexInGameData = loopIndex;
    SetupCommon(licenseInfo->Icon, licenseInfo->requiredStoreLevel, licenseInfo->price);
    // The label shows the ladder level that RowState compares with: an entry with requiredLicense
    // 3 shows 2.
    StoreRowFields::SetText(requiredLicense_Text, std::to_string(licenseInfo->requiredLicense - 1));
    RefreshTexts();
    LicenseLockingUnlocking(loopIndex);
}

void LicenseUIReferences::RefreshTexts() {
    if (!licenseInfo) return;
    StoreRowFields::SetText(name_Text, Messages::LicenseNameLang(indexInGameData, licenseInfo->Name));
    const bool arabic = EconomyData::Instance().CurrentLanguage == Language::ar;
    std::string lines;
    for (const std::string& point :
         LadderRules::Points(Messages::LicenseDescriptionRaw(indexInGameData, licenseInfo->Description))) {
        // The break goes before each point except the first, so the text does not end in an empty
        // line.
        if (!lines.empty()) lines += '\n';
        // Arabic lines are shaped into display order, so their bullet goes at the right end.
        if (arabic) {
            lines += ArabicShaper::Shape(point);
            lines += ' ';
            lines += LadderRules::kBullet;
        } else {
            lines += LadderRules::kBullet;
            lines += point;
        }
    }
    StoreRowFields::SetText(description_Text, lines);
}

bool LicenseUIReferences::LicenseLockingUnlocking(int loopIndex) {
    if (!licenseInfo) return false;
    const EconomyData& eco = EconomyData::Instance();
    ShowState(LadderRules::RowState(loopIndex, eco.CurrentLicense, eco.CurrentStoreLevel,
                                    licenseInfo->requiredStoreLevel, licenseInfo->requiredLicense));
    return state() == LadderRules::State::Buyable;
}

void LicenseUIReferences::OnPurchaseButton() {
    if (!licenseInfo) return;
    // Only the next level, and only when its requirements are met: the state decides, not the press.
    if (!LicenseLockingUnlocking(purchaseLicenseIndex)) {
        engine::Debug::Log("License row " + std::to_string(purchaseLicenseIndex) + " cannot be bought now");
        return;
    }
    // Payment comes before any change; when Pay returns false the licence level and the save stay
    // as they were.
    if (!Pay(licenseInfo->price)) return;
    engine::Debug::Log("License Purchased: " + std::to_string(purchaseLicenseIndex) +
                       " indexInGameData: " + std::to_string(indexInGameData));
    auto& eco = EconomyData::Instance();
    // Row 1 is bought at level 1. The level becomes 2, so row 1 now counts as owned and row 2 is
    // the next candidate.
    eco.CurrentLicense += 1;
    MonetizationServices::Analytics::SendAppMetricaEvent(
        "GameData", {"Economy", "LicenseLevel", std::to_string(eco.CurrentLicense)});
    // From licence 2 on, storage furniture can be picked up and moved.
    if (eco.CurrentLicense == 2) eco.stopReplacingStorages = false;
    EconomyData::Save();
    if (StoreManager* store = StoreManager::instance()) {
        // These refreshes read the new level: furniture rows it unlocks are added, this row turns
        // to owned, and side orders it unlocks become visible.
        store->GenerateFurnitureUI();
        LadderRows::EvaluateLicenses(*store);
        for (auto& row : store->sideOrderUIReferencesList_Instantiated)
            if (row) row->UpdateSideOrderUI();
    }
    UnlockedFeedback();
}
