/*
 * Turns flags in the economy record into hints for the store screen and drives the HUD's one
 * spotlight. The tests read EconomyData afresh on each call and cache nothing, while the spotlight
 * helpers do nothing when the HUD or its mask is absent.
 */
#include "Game/Store/IndicationStoreHints.h"
#include "Engine/Core/GameObject.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/SoftMask.h"

namespace IndicationStoreHints {

bool HasNewFurniture() {
    const auto& e = EconomyData::Instance();
    return e.IsPepproniAvailable || e.IsChairAvailable || e.IsFridgeAvailable;
}

DoubleBool* BuyableLadder() {
    auto& e = EconomyData::Instance();
    if (e.NewLicense.Available) return &e.NewLicense;
    if (e.NewGrowth.Available) return &e.NewGrowth;
    return nullptr;
}

SoftMask* Spotlight() {
    UIManager* hud = UIManager::instance();
    return hud ? hud->FindIndicationMask() : nullptr;
}

void MarkerOrSpotlight(const DoubleBool& ladder, engine::GameObject* marker, MaskType shape,
                       engine::GameObject* maskTarget, engine::GameObject* hand, float delay) {
    // The marker and the spotlight exclude each other: ShowMask set hides the marker and asks for
    // the spotlight, ShowMask clear shows the marker and leaves the mask as it is.
    SetShown(marker, !ladder.ShowMask);
    if (!ladder.ShowMask) return;
    if (SoftMask* mask = Spotlight(); mask && maskTarget) mask->Show(shape, maskTarget, hand, delay);
}

void HideSpotlight() {
    if (SoftMask* mask = Spotlight()) mask->Hide();
}

void SetShown(engine::GameObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

} // namespace IndicationStoreHints
