#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/ShelfTypes.h"

// What a boxed pizza is, and its entry in the loose-pizza record (-1 when it has none).
class PizzaInformation : public engine::Component {
public:
    PizzaTypes Type = PizzaTypes::None;
    bool isPlaced = false;
    int remainingAmount = 1;
    ItemType selectedItemType = ItemType::Pizza;
    PizzaTypes selectedPizzaType = PizzaTypes::None;
    ShelfTypes furnitureType = ShelfTypes::HeatedRack;
    bool dataFlag = false;
    int dataIndex = -1;

    void ApplyDefaultSettings(PizzaTypes type, int index);
    // Put on a rack: its loose-pizza entry is marked placed and saved.
    void SetAsPlaced();
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
