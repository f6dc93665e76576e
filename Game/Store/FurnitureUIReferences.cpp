/*
 * Fills a furniture row from the catalogue, keeps its new-item badge in step with the saved flags
 * and puts the chosen amount into the cart. SetupFurniture comes first, since the other row
 * methods work from the type and entry it stores; without an entry they leave the name, the order
 * and the cart alone. FlagsOf is the one place here that ties a furniture type to its pair of
 * saved flags.
 */
#include "Game/Store/FurnitureUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/Store/AmountPicker.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

PIZZERIA_COMPONENT(FurnitureUIReferences);

void FurnitureUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    ReadRowFields(r);
    std::string p;
    if (engine::fields::Read(f, "newItem_Badge", p)) ctx.LinkObject(newItem_Badge, p);
}

namespace {
struct NewFlags {
    bool* available;
    bool* ordered;
};
// The pointers lead into the EconomyData singleton, so writing through them changes the saved
// state itself. Both are null for a type without flags, so test available before dereferencing
// either.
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
    SetupRow(Messages::FurnitureNameLang(type, furniture->Name), furniture->Icon,
             StorePrice::FormatDollars(furniture->Cost));
    // Raises the flag only while neither one is set: once ordered is true, setting the row up
    // again does not raise it. The save happens only on that change.
    if (const NewFlags f = FlagsOf(type); f.available && !*f.available && !*f.ordered) {
        *f.available = true;
        EconomyData::Save();
    }
    // Comes after the flag change, so the badge already shows on the first setup.
    RefreshBadge();
}

void FurnitureUIReferences::RefreshTexts() {
    if (furniture)
        StoreRowFields::SetText(name_Text, Messages::FurnitureNameLang(furnitureType, furniture->Name));
}

void FurnitureUIReferences::RefreshBadge() {
    if (newItem_Badge) newItem_Badge->SetActive(IsFlaggedNew(furnitureType));
}

void FurnitureUIReferences::ReOrder() {
    if (furniture) transform()->SetSiblingIndex(furniture->SiblingIndex);
}

void FurnitureUIReferences::OnClick_AddToCartButton() {
    StoreManager* store = StoreManager::instance();
    if (!store || !furniture) return;
    store->AddItemToCartFurniture(IngredientTypes::None, SideOrderTypes::None, furnitureType, amount,
                                  ItemType::Furniture, furniture->Icon);
    AddedToCartFeedback();
}

// Without a catalogue entry the result is -1, which keeps it apart from a real total of 0.
int64_t FurnitureUIReferences::LineCents(int count) const {
    return furniture ? StorePrice::LineCents(*furniture, count) : -1;
}
