/*
 * Drives what catalogue rows share: the amount buttons, the line total and the add-to-cart
 * feedback. A derived row links its widgets first and then sets the row up, since setup writes to
 * those widgets and subscribes to their buttons. A press of an amount button goes through Change,
 * which stores the amount and redraws it with the price from the derived LineCents.
 */
#include "Game/Store/StoreRow.h"
#include "Engine/UI/Image.h"
#include "Game/HUD/UIColors.h"
#include "Game/Store/AmountPicker.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

void StoreRow::ReadRowFields(StoreRowFields& r) {
    r.Link("name_Text", name_Text);
    r.Link("unitPrice_Text", unitPrice_Text);
    r.Link("amount_Text", amount_Text);
    r.Link("totalPrice_Text", totalPrice_Text);
    r.Link("icon_Image", icon_Image);
    r.Link("decrease_Button", decrease_Button);
    r.Link("increase_Button", increase_Button);
    r.Link("addToCart_Button", addToCart_Button);
}

void StoreRow::SetupRow(const std::string& name, const std::string& icon, const std::string& unitPrice) {
    if (icon_Image) icon_Image->setSprite(icon);
    StoreRowFields::SetText(name_Text, name);
    StoreRowFields::SetText(unitPrice_Text, unitPrice);
    // The amount is reset before the refresh, which reads it for the total as well, so LineCents
    // must be able to answer by now.
    amount = AmountPicker::kMin;
    RefreshAmount();
    // Binding again replaces the earlier handlers, so a second setup does not make one press count
    // twice.
    StoreRowFields::Bind(decrease_Button, decreaseClick_, [this] { OnDecreaseButton(); });
    StoreRowFields::Bind(increase_Button, increaseClick_, [this] { OnIncreaseButton(); });
    StoreRowFields::Bind(addToCart_Button, addToCartClick_, [this] { OnClick_AddToCartButton(); });
}

void StoreRow::RefreshAmount() {
    StoreRowFields::SetText(amount_Text, std::to_string(amount));
    // A negative price means no catalogue entry, and the total then keeps its former text; zero is
    // shown as $0.00.
    if (const int64_t cents = LineCents(amount); cents >= 0)
        StoreRowFields::SetText(totalPrice_Text, StorePrice::Format(cents));
}

void StoreRow::Change(int delta) {
    const int next = AmountPicker::Step(amount, delta);
    // A step that leaves the amount as it was ends here, with no redraw, sound or haptic.
    if (next == amount) return;
    amount = next;
    RefreshAmount();
    StoreFeedback::Sound(ClipType::IncrementDecrement);
    StoreFeedback::Light();
}

void StoreRow::AddedToCartFeedback() {
    StoreFeedback::Toast(StoreMessages::AddedToCart(), uicolors::White);
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
}

void StoreRow::SetButtonsInteractable(bool amountButtons, bool addButton) {
    StoreRowFields::SetInteractable(decrease_Button, amountButtons);
    StoreRowFields::SetInteractable(increase_Button, amountButtons);
    StoreRowFields::SetInteractable(addToCart_Button, addButton);
}
