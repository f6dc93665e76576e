/*
 * Keeps one cart line in step with its catalogue entry, its on-screen texts and the store's cart
 * total. AddItem has to succeed first: it picks the catalogue entry and binds the two buttons. The
 * button handlers change the amount through AddAmount, which rewrites the amount and price texts,
 * and then have the StoreManager refresh the cart total. A line counted down to zero asks the
 * store to remove it.
 */
#include "Game/Store/CartItemUIReferences.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Platform/Debug.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/Money.h"
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

PIZZERIA_COMPONENT(CartItemUIReferences);

void CartItemUIReferences::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    StoreRowFields r(f, ctx);
    r.Link("icon_Image", icon_Image);
    r.Link("name_Text", name_Text);
    r.Link("amount_Text", amount_Text);
    r.Link("totalPrice_Text", totalPrice_Text);
    r.Link("decrease_Button", decrease_Button);
    r.Link("increase_Button", increase_Button);
}

// A false return comes before the amount, texts and buttons are set, so a rejected line keeps its
// earlier amount and click bindings; the icon and the selected item type have already changed by
// then.
bool CartItemUIReferences::AddItem(IngredientTypes ingType, SideOrderTypes sideOrderType,
                                   FurnitureType furType, int itemAmount, ItemType cartItemType,
                                   const std::string& itemSprite) {
    const GameDataManager* gdm = GameDataManager::instance();
    if (icon_Image) icon_Image->setSprite(itemSprite);
    selectedCartItemType = cartItemType;
    selectedIngredientType = ingType;
    if (cartItemType == ItemType::Furniture) {
        // The entry is held by pointer, not copied, so the catalogue must outlive this line. A
        // missing GameDataManager counts as not found.
        furniture = gdm ? gdm->GetFurnitureInfo(furType) : nullptr;
        if (!furniture) return false;
        selectedFurnitureType = furType;
        selectedFurnitureAccessType = furniture->furnitureAccessType;
        deliveryTime = furniture->deliveryTime;
    } else if (cartItemType == ItemType::SideOrder) {
        sideOrder = gdm ? gdm->GetSideOrderInfo(sideOrderType) : nullptr;
        if (!sideOrder) return false;
        selectedSideOrderType = sideOrderType;
        deliveryTime = sideOrder->DeliveryTime;
    } else {
        engine::Debug::LogError("The store sells no " + ToString(cartItemType));
        return false;
    }
    amount = itemAmount;
    RefreshTexts();
    UpdateAmountText();
    UpdateTotalPriceText();
    StoreRowFields::Bind(decrease_Button, decreaseClick_, [this] { OnDecreaseButton(); });
    StoreRowFields::Bind(increase_Button, increaseClick_, [this] { OnIncreaseButton(); });
    return true;
}

void CartItemUIReferences::RefreshTexts() {
    if (selectedCartItemType == ItemType::Furniture && furniture)
        StoreRowFields::SetText(name_Text,
                                Messages::FurnitureNameLang(selectedFurnitureType, furniture->Name));
    else if (selectedCartItemType == ItemType::SideOrder && sideOrder)
        StoreRowFields::SetText(name_Text,
                                Messages::SideOrderNameLang(selectedSideOrderType, sideOrder->Name));
}

void CartItemUIReferences::AddAmount(int more) {
    amount += more;
    UpdateAmountText();
    UpdateTotalPriceText();
}

// Which entry pointer is set decides, not the item type. Furniture is tried first, and a line with
// neither entry costs 0.
int64_t CartItemUIReferences::totalCents() const {
    if (furniture) return StorePrice::LineCents(*furniture, amount);
    if (sideOrder) return StorePrice::LineCents(*sideOrder, amount);
    return 0;
}

void CartItemUIReferences::UpdateAmountText() {
    StoreRowFields::SetText(amount_Text, std::to_string(amount));
}

void CartItemUIReferences::UpdateTotalPriceText() {
    const int64_t cents = totalCents();
    // The text is made from the exact cents; the float is kept beside it and can round.
    totalPrice = static_cast<float>(money::FromCents(cents));
    StoreRowFields::SetText(totalPrice_Text, StorePrice::Format(cents));
}

void CartItemUIReferences::OnIncreaseButton() {
    AddAmount(1);
    if (StoreManager* store = StoreManager::instance()) store->UpdateCartTotalAmount();
    StoreFeedback::Sound(ClipType::IncrementDecrement);
    StoreFeedback::Light();
}

void CartItemUIReferences::OnDecreaseButton() {
    if (amount <= 0) return;
    // From an amount of 1 this leaves 0: texts and cart total are refreshed with the zero first,
    // and only then is the line removed. From 3 it leaves 2, and only the lighter feedback
    // follows.
    AddAmount(-1);
    StoreManager* store = StoreManager::instance();
    if (store) store->UpdateCartTotalAmount();
    if (amount == 0) {
        // The four selected values identify the line to the store. Nothing after this call reads
        // the line's members; keep it so, in case the removal destroys the line.
        if (store)
            store->RemoveItemFromCart(selectedCartItemType, selectedIngredientType, selectedSideOrderType,
                                      selectedFurnitureType);
        StoreFeedback::Sound(ClipType::DeleteDiscardItem);
        StoreFeedback::Medium();
    } else {
        StoreFeedback::Sound(ClipType::IncrementDecrement);
        StoreFeedback::Light();
    }
}

void CartItemUIReferences::BuyItem() {
    engine::Debug::Log("Item Bought");
}
