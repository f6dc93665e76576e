/*
 * Stores one pizza kind with its count and converts the pair to and from JSON; an oven record
 * keeps lists of these.
 */
#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include "Game/Foundation/PizzaTypes.h"
#include <algorithm>

// A count of pizzas of one kind.
struct BakingPizza {
    PizzaTypes Type = PizzaTypes::None;
    int PizzaCount = 0;

    void ReadJson(const nlohmann::json& j) {
        DataManagementX::RecordJson::Read(j, "Type", Type);
        DataManagementX::RecordJson::Read(j, "PizzaCount", PizzaCount);
    }
    // A count of -3 becomes 0; no upper limit is applied, and the oven's Capacity does not bound
    // it either.
    void Normalize() { PizzaCount = std::max(PizzaCount, 0); }
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["Type"] = DataManagementX::RecordJson::Enum(Type);
        o["PizzaCount"] = PizzaCount;
        return o;
    }
};
