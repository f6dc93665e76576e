#pragma once
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/DroppedPizza.h"
#include <vector>

// Boxed pizzas taken from an oven and not yet put on a rack.
class BakedPizzaData : public DataManagementX::DataBase<BakedPizzaData> {
public:
    static constexpr const char* kRecordName = "BakedPizzaData";

    std::vector<DroppedPizza> Pizzas;

    // Some pizza is still lying loose.
    bool PizzasOnGround() const;

    void ReadJson(const nlohmann::json& j);
    void Normalize() {}
    nlohmann::ordered_json ToJson() const;
};
