#pragma once
#include "Game/DataSaving/DeliverableItemX.h"

// A delivered box lying in the shop.
struct BoxItemX {
    // A box holds at most one pack, and the largest pack has twelve pieces.
    static constexpr int kMaxItems = 12;

    engine::Vector3 Position{0.f};
    engine::Vector3 Rotation{0.f};
    ItemType CartType = ItemType::Ingredient;
    IngredientTypes IngredientType = IngredientTypes::None;
    SideOrderTypes SideOrderType = SideOrderTypes::None;
    ::FurnitureType FurnitureType = ::FurnitureType::None;
    FurnitureAccessType AccessType = FurnitureAccessType::moveableStorage;
    int ItemsCount = 0;
    bool isTrashed = false;

    BoxItemX() = default;
    // The kinds come from the order; not trashed.
    BoxItemX(engine::Vector3 position, engine::Vector3 rotation, int itemsCount,
             const DeliverableItemX& deliverable);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
