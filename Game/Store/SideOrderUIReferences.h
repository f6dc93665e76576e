#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/SideOrderTypes.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct SideOrderInfo;

// One row of the products list.
class SideOrderUIReferences : public engine::Component {
public:
    SideOrderTypes sideOrderType = SideOrderTypes::None;
    const SideOrderInfo* sideOrder = nullptr;
    int amount = 1;
    engine::Ref<engine::Text> name_Text, itemsInBox_Text, storageType_Text, unitPrice_Text, amount_Text,
        totalPrice_Text;
    engine::Ref<engine::Image> icon_Image;
    engine::Ref<engine::Button> decrease_Button, increase_Button, addToCart_Button;

    void SetupSideOrder(SideOrderTypes type);
    // Visible exactly when the licence level reaches the side order's.
    void UpdateSideOrderUI();
    // Moves the row to its catalogue place in the list.
    void ReOrder();
    void OnDecreaseButton();
    void OnIncreaseButton();
    void OnClick_AddToCartButton();
    void SetButtonsInteractable(bool amountButtons, bool addButton);

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void RefreshAmount();
    void Change(int delta);
};
