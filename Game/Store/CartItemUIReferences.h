#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Game/Foundation/FurnitureAccessType.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/IngredientTypes.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/SideOrderTypes.h"
#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct SideOrderInfo;
struct FurnitureInfoX;

// One line of the cart.
class CartItemUIReferences : public engine::Component {
public:
    ItemType selectedCartItemType = ItemType::Null;
    IngredientTypes selectedIngredientType = IngredientTypes::None;
    SideOrderTypes selectedSideOrderType = SideOrderTypes::None;
    FurnitureType selectedFurnitureType = FurnitureType::None;
    FurnitureAccessType selectedFurnitureAccessType = FurnitureAccessType::moveableStorage;
    int amount = 0;
    float totalPrice = 0.f;
    // Copied from the catalogue; the store's own rule sets the travel time.
    float deliveryTime = 0.f;
    const SideOrderInfo* sideOrder = nullptr;
    const FurnitureInfoX* furniture = nullptr;
    engine::Ref<engine::Image> icon_Image;
    engine::Ref<engine::Text> name_Text, amount_Text, totalPrice_Text;
    engine::Ref<engine::Button> decrease_Button, increase_Button;

    // Fills the line from the catalogue; false (line unusable) when the kind is not in it.
    bool AddItem(IngredientTypes ingType, SideOrderTypes sideOrderType, FurnitureType furType, int itemAmount,
                 ItemType cartItemType, const std::string& itemSprite);
    void AddAmount(int more);
    void UpdateAmountText();
    void UpdateTotalPriceText();
    // The kind's name in the current language.
    void RefreshTexts();
    // The line's price exact to the cent.
    int64_t totalCents() const;
    void OnDecreaseButton();
    void OnIncreaseButton();
    void BuyItem();

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Connection decreaseClick_, increaseClick_;
};
