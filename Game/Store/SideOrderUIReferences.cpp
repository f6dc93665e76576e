/*
 * Shows one side order in the products list and puts it in the cart. SetupSideOrder looks up the
 * catalogue entry that the other methods rely on; without one they return early or report no
 * price. Visibility follows the licence level, so UpdateSideOrderUI has to run again whenever that
 * level rises.
 */
#include "Game/Store/SideOrderUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/LicenseRule.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/Presentation/Messages/StoreRowMessages.h"
#include "Game/Store/AmountPicker.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

PIZZERIA_COMPONENT(SideOrderUIReferences);

void SideOrderUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    ReadRowFields(r);
    r.Link("itemsInBox_Text", itemsInBox_Text);
    r.Link("storageType_Text", storageType_Text);
}

void SideOrderUIReferences::SetupSideOrder(SideOrderTypes type) {
    sideOrderType = type;
    const GameDataManager* gdm = GameDataManager::instance();
    // An unknown type or an absent catalogue leaves this null, and the row then ignores later
    // refreshes and clicks.
    sideOrder = gdm ? gdm->GetSideOrderInfo(type) : nullptr;
    if (!sideOrder) return;
    SetupRow(Messages::SideOrderNameLang(type, sideOrder->Name), sideOrder->Icon,
             Messages::PerPieceLang(StorePrice::FormatDollars(sideOrder->UnitPrice)));
    RefreshTexts();
    UpdateSideOrderUI();
}

void SideOrderUIReferences::RefreshTexts() {
    if (!sideOrder) return;
    // The name is fetched by type on each refresh, so a language change reaches rows that already
    // exist.
    StoreRowFields::SetText(name_Text, Messages::SideOrderNameLang(sideOrderType, sideOrder->Name));
    StoreRowFields::SetText(itemsInBox_Text,
                            Messages::PiecesLang(static_cast<int>(sideOrder->PiecesPerPack)));
    StoreRowFields::SetText(storageType_Text, Messages::StorageNameLang(sideOrder->ShelfType));
    StoreRowFields::SetText(unitPrice_Text,
                            Messages::PerPieceLang(StorePrice::FormatDollars(sideOrder->UnitPrice)));
}

void SideOrderUIReferences::UpdateSideOrderUI() {
    if (!sideOrder) return;
    // A locked row is deactivated and kept, so the same call can bring it back after a licence
    // purchase.
    gameObject()->SetActive(IsUnlocked(sideOrder->License, EconomyData::Instance().CurrentLicense));
}

void SideOrderUIReferences::ReOrder() {
    // Meant to be called once the sibling rows exist, since the index is a place among them.
    if (sideOrder) transform()->SetSiblingIndex(sideOrder->SiblingIndex);
}

void SideOrderUIReferences::OnClick_AddToCartButton() {
    StoreManager* store = StoreManager::instance();
    if (!store || !sideOrder) return;
    // Only the side order type identifies the item; the ingredient and furniture arguments are
    // None. The amount is the one picked in the row.
    store->AddItemToCartSideOrder(IngredientTypes::None, sideOrderType, FurnitureType::None, amount,
                                  ItemType::SideOrder, sideOrder->Icon);
    AddedToCartFeedback();
    TutorialManager::OnSideOrderAddedToCart();
}

int64_t SideOrderUIReferences::LineCents(int count) const {
    // A row without a catalogue entry gives -1, which keeps it apart from a real total of 0.
    return sideOrder ? StorePrice::LineCents(*sideOrder, count) : -1;
}
