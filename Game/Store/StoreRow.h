#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include <cstdint>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class StoreRowFields;

// What every catalogue row has: name, icon, unit price, the amount picker with its line total, and
// the add-to-cart button.
class StoreRow : public engine::Component {
public:
    int amount = 1;
    engine::Ref<engine::Text> name_Text, unitPrice_Text, amount_Text, totalPrice_Text;
    engine::Ref<engine::Image> icon_Image;
    engine::Ref<engine::Button> decrease_Button, increase_Button, addToCart_Button;

    void OnDecreaseButton() { Change(-1); }
    void OnIncreaseButton() { Change(+1); }
    virtual void OnClick_AddToCartButton() = 0;
    void SetButtonsInteractable(bool amountButtons, bool addButton);
    // Re-reads the texts that depend on the current language.
    virtual void RefreshTexts() = 0;

protected:
    // Links the shared widgets.
    void ReadRowFields(StoreRowFields& r);
    // Shows name, icon and unit price, resets the amount and wires the three buttons.
    void SetupRow(const std::string& name, const std::string& icon, const std::string& unitPrice);
    // Price of `amount` packs or pieces in cents; negative without a catalogue entry.
    virtual int64_t LineCents(int amount) const = 0;
    void RefreshAmount();
    // Toast, sound and haptic after the row's items went into the cart.
    static void AddedToCartFeedback();

private:
    void Change(int delta);
    engine::Connection decreaseClick_, increaseClick_, addToCartClick_;
};
