#pragma once
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Store/StoreRow.h"

struct SideOrderInfo;

// One row of the products list.
class SideOrderUIReferences : public StoreRow {
public:
    SideOrderTypes sideOrderType = SideOrderTypes::None;
    const SideOrderInfo* sideOrder = nullptr;
    engine::Ref<engine::Text> itemsInBox_Text, storageType_Text;

    void SetupSideOrder(SideOrderTypes type);
    // Visible exactly when the licence level reaches the side order's.
    void UpdateSideOrderUI();
    // Moves the row to its catalogue place in the list.
    void ReOrder();
    void OnClick_AddToCartButton() override;
    void RefreshTexts() override;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

protected:
    int64_t LineCents(int amount) const override;
};
