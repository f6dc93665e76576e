#pragma once
#include "Game/Foundation/FurnitureType.h"
#include "Game/Store/StoreRow.h"

struct FurnitureInfoX;

// One row of the furniture list.
class FurnitureUIReferences : public StoreRow {
public:
    FurnitureType furnitureType = FurnitureType::None;
    const FurnitureInfoX* furniture = nullptr;
    // Shown while the kind is flagged new in the store.
    engine::Ref<engine::GameObject> newItem_Badge;

    void SetupFurniture(FurnitureType type);
    void ReOrder();
    // Shows or hides the new-item badge from the saved flags.
    void RefreshBadge();
    void OnClick_AddToCartButton() override;
    void RefreshTexts() override;
    // Pepperoni oven, dining set and fridge are flagged new until first bought.
    static bool IsNewItemKind(FurnitureType type);
    static bool IsFlaggedNew(FurnitureType type);

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

protected:
    int64_t LineCents(int amount) const override;
};
