#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/PizzaTypes.h"

class BakingOven;

// The producing part of an oven: its pizza kind and the pizzas waiting on it.
class BakePizzas : public engine::Component {
public:
    bool CanBakePizza = false;
    PizzaTypes ToBakePizzaType = PizzaTypes::None;
    int AvailablePizzas = 0;
    bool IsBoostEnable = false;
    float BoostTime = 0.f;
    float bakingTimer = 0.f;
    float Multiplier = 1.f;
    int DefaultCapacity = 4;
    float DefaultTimerBTW = 20.f;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
