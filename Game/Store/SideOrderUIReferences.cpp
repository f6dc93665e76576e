#include "Game/Store/SideOrderUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/LicenseRule.h"
#include "Game/HUD/UIColors.h"
#include "Game/Store/AmountPicker.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

PIZZERIA_COMPONENT(SideOrderUIReferences);

void SideOrderUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    r.Link("name_Text", name_Text);
    r.Link("itemsInBox_Text", itemsInBox_Text);
    r.Link("storageType_Text", storageType_Text);
    r.Link("unitPrice_Text", unitPrice_Text);
    r.Link("amount_Text", amount_Text);
    r.Link("totalPrice_Text", totalPrice_Text);
    r.Link("icon_Image", icon_Image);
    r.Link("decrease_Button", decrease_Button);
    r.Link("increase_Button", increase_Button);
    r.Link("addToCart_Button", addToCart_Button);
}

void SideOrderUIReferences::SetupSideOrder(SideOrderTypes type) {
    sideOrderType = type;
    const GameDataManager* gdm = GameDataManager::instance();
    sideOrder = gdm ? gdm->GetSideOrderInfo(type) : nullptr;
    if (!sideOrder) return;
    if (icon_Image) icon_Image->setSprite(sideOrder->Icon);
    StoreRowFields::SetText(name_Text, sideOrder->Name);
    StoreRowFields::SetText(itemsInBox_Text,
                            std::to_string(static_cast<int>(sideOrder->PiecesPerPack)) + " pcs");
    StoreRowFields::SetText(storageType_Text, ToString(sideOrder->ShelfType));
    StoreRowFields::SetText(unitPrice_Text, StorePrice::FormatDollars(sideOrder->UnitPrice) + " / pc");
    amount = AmountPicker::kMin;
    RefreshAmount();
    engine::Ref<SideOrderUIReferences> self(this);
    StoreRowFields::Bind(decrease_Button, [self] {
        if (self) self->OnDecreaseButton();
    });
    StoreRowFields::Bind(increase_Button, [self] {
        if (self) self->OnIncreaseButton();
    });
    StoreRowFields::Bind(addToCart_Button, [self] {
        if (self) self->OnClick_AddToCartButton();
    });
    UpdateSideOrderUI();
}

void SideOrderUIReferences::UpdateSideOrderUI() {
    if (!sideOrder) return;
    gameObject()->SetActive(IsUnlocked(sideOrder->License, EconomyData::Instance().CurrentLicense));
}

void SideOrderUIReferences::ReOrder() {
    if (sideOrder) transform()->SetSiblingIndex(sideOrder->SiblingIndex);
}

void SideOrderUIReferences::RefreshAmount() {
    StoreRowFields::SetText(amount_Text, std::to_string(amount));
    if (sideOrder)
        StoreRowFields::SetText(totalPrice_Text,
                                StorePrice::Format(StorePrice::LineCents(*sideOrder, amount)));
}

void SideOrderUIReferences::OnDecreaseButton() {
    Change(-1);
}

void SideOrderUIReferences::OnIncreaseButton() {
    Change(+1);
}

void SideOrderUIReferences::Change(int delta) {
    const int next = AmountPicker::Step(amount, delta);
    if (next == amount) return;
    amount = next;
    RefreshAmount();
    StoreFeedback::Sound(ClipType::IncrementDecrement);
    StoreFeedback::Light();
}

void SideOrderUIReferences::OnClick_AddToCartButton() {
    StoreManager* store = StoreManager::instance();
    if (!store || !sideOrder) return;
    store->AddItemToCartSideOrder(IngredientTypes::None, sideOrderType, FurnitureType::None, amount,
                                  ItemType::SideOrder, sideOrder->Icon);
    StoreFeedback::Toast(StoreMessages::AddedToCart(), uicolors::White);
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
}

void SideOrderUIReferences::SetButtonsInteractable(bool amountButtons, bool addButton) {
    StoreRowFields::SetInteractable(decrease_Button, amountButtons);
    StoreRowFields::SetInteractable(increase_Button, amountButtons);
    StoreRowFields::SetInteractable(addToCart_Button, addButton);
}
