#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/SideOrderTypes.h"

// One portion of a heated rack: pizzas of one kind or side orders of one kind.
struct PizzaStorage {
    // No portion holds more than the largest pack.
    static constexpr int kMaxItems = 12;

    ::ItemType ItemType = ::ItemType::Ingredient;
    PizzaTypes Type = PizzaTypes::None;
    SideOrderTypes sideOrderType = SideOrderTypes::None;
    int ItemCount = 0;

    // Takes one pizza (getInfo: only asks whether it would fit). An empty portion takes the kind
    // even when only asked. Refusals show a toast unless only asking; a full portion always does.
    bool AddPizza(int limitCount, ::ItemType itemType, PizzaTypes type, bool getInfo);
    bool AddSideOrder(int limitCount, ::ItemType itemType, SideOrderTypes type, bool getInfo);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
