#include "Game/Store/FurnitureUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/Store/AmountPicker.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

PIZZERIA_COMPONENT(FurnitureUIReferences);

void FurnitureUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    r.Link("name_Text", name_Text);
    r.Link("unitPrice_Text", unitPrice_Text);
    r.Link("amount_Text", amount_Text);
    r.Link("totalPrice_Text", totalPrice_Text);
    r.Link("icon_Image", icon_Image);
    r.Link("decrease_Button", decrease_Button);
    r.Link("increase_Button", increase_Button);
    r.Link("addToCart_Button", addToCart_Button);
    std::string p;
    if (engine::fields::Read(f, "newItem_Badge", p)) ctx.LinkObject(newItem_Badge, p);
}

namespace {
struct NewFlags {
    bool* available;
    bool* ordered;
};
NewFlags FlagsOf(FurnitureType type) {
    auto& e = EconomyData::Instance();
    switch (type) {
    case FurnitureType::ChairsSet:
        return {&e.IsChairAvailable, &e.IsChairOrdered};
    case FurnitureType::Fridge:
        return {&e.IsFridgeAvailable, &e.IsFridgeOrdered};
    case FurnitureType::OvenPepperoni:
        return {&e.IsPepproniAvailable, &e.IsPepproniOrdered};
    default:
        return {nullptr, nullptr};
    }
}
} // namespace

bool FurnitureUIReferences::IsNewItemKind(FurnitureType type) {
    return FlagsOf(type).available != nullptr;
}

bool FurnitureUIReferences::IsFlaggedNew(FurnitureType type) {
    const NewFlags f = FlagsOf(type);
    return f.available && *f.available;
}

void FurnitureUIReferences::SetupFurniture(FurnitureType type) {
    furnitureType = type;
    const GameDataManager* gdm = GameDataManager::instance();
    furniture = gdm ? gdm->GetFurnitureInfo(type) : nullptr;
    if (!furniture) return;
    if (icon_Image) icon_Image->setSprite(furniture->Icon);
    StoreRowFields::SetText(name_Text, furniture->Name);
    StoreRowFields::SetText(unitPrice_Text, StorePrice::FormatDollars(furniture->Cost));
    amount = AmountPicker::kMin;
    RefreshAmount();
    engine::Ref<FurnitureUIReferences> self(this);
    StoreRowFields::Bind(decrease_Button, [self] {
        if (self) self->OnDecreaseButton();
    });
    StoreRowFields::Bind(increase_Button, [self] {
        if (self) self->OnIncreaseButton();
    });
    StoreRowFields::Bind(addToCart_Button, [self] {
        if (self) self->OnClick_AddToCartButton();
    });
    if (const NewFlags f = FlagsOf(type); f.available && !*f.available && !*f.ordered) {
        *f.available = true;
        EconomyData::Save();
    }
    RefreshBadge();
}

void FurnitureUIReferences::RefreshBadge() {
    if (newItem_Badge) newItem_Badge->SetActive(IsFlaggedNew(furnitureType));
}

void FurnitureUIReferences::ReOrder() {
    if (furniture) transform()->SetSiblingIndex(furniture->SiblingIndex);
}

void FurnitureUIReferences::RefreshAmount() {
    StoreRowFields::SetText(amount_Text, std::to_string(amount));
    if (furniture)
        StoreRowFields::SetText(totalPrice_Text,
                                StorePrice::Format(StorePrice::LineCents(*furniture, amount)));
}

void FurnitureUIReferences::OnDecreaseButton() {
    Change(-1);
}

void FurnitureUIReferences::OnIncreaseButton() {
    Change(+1);
}

void FurnitureUIReferences::Change(int delta) {
    const int next = AmountPicker::Step(amount, delta);
    if (next == amount) return;
    amount = next;
    RefreshAmount();
    StoreFeedback::Sound(ClipType::IncrementDecrement);
    StoreFeedback::Light();
}

void FurnitureUIReferences::OnClick_AddToCartButton() {
    StoreManager* store = StoreManager::instance();
    if (!store || !furniture) return;
    store->AddItemToCartFurniture(IngredientTypes::None, SideOrderTypes::None, furnitureType, amount,
                                  ItemType::Furniture, furniture->Icon);
    StoreFeedback::Toast(StoreMessages::AddedToCart(), uicolors::White);
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
}
