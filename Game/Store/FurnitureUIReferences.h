#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/FurnitureType.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct FurnitureInfoX;

// One row of the furniture list.
class FurnitureUIReferences : public engine::Component {
public:
    FurnitureType furnitureType = FurnitureType::None;
    const FurnitureInfoX* furniture = nullptr;
    int amount = 1;
    engine::Ref<engine::Text> name_Text, unitPrice_Text, amount_Text, totalPrice_Text;
    engine::Ref<engine::Image> icon_Image;
    engine::Ref<engine::Button> decrease_Button, increase_Button, addToCart_Button;
    // Shown while the kind is flagged new in the store.
    engine::Ref<engine::GameObject> newItem_Badge;

    void SetupFurniture(FurnitureType type);
    void ReOrder();
    // Shows or hides the new-item badge from the saved flags.
    void RefreshBadge();
    void OnDecreaseButton();
    void OnIncreaseButton();
    void OnClick_AddToCartButton();
    // Pepperoni oven, dining set and fridge are flagged new until first bought.
    static bool IsNewItemKind(FurnitureType type);
    static bool IsFlaggedNew(FurnitureType type);

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void RefreshAmount();
    void Change(int delta);
};
