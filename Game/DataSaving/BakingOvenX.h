/*
 * Holds the saved state of one placed oven: its pose, its pizzas, its level values and its boost.
 * The fields are public and the update methods store what they are given, so the limits hold for
 * loaded values once Normalize has run, not after each change.
 */
#pragma once
#include "Game/DataSaving/BakingPizza.h"
#include "Game/DataSaving/BakingPizzaNew.h"
#include "Game/Foundation/FurnitureType.h"
#include <vector>

namespace engine {
class Transform;
}

// A placed oven.
struct BakingOvenX {
    // Upper bound for a loaded capacity; waiting pizzas never exceed the capacity.
    static constexpr int kMaxCapacity = 100;

    FurnitureType OvenType = FurnitureType::None;
    engine::Vector3 Position{0.f};
    engine::Vector3 Rotation{0.f};
    std::vector<BakingPizza> DeliverablePizzas;
    std::vector<BakingPizzaNew> DeliverablePizzasNew;
    int Capacity = 0;
    float SpeedMultiplier = 0;
    int AvailablePizzas = 0;
    int CurrentLevel = 0;
    bool isBoosted = false;
    // Neither this nor isBoosted adjusts the other, so change both together through
    // UpdateBoostData.
    float RemainingBoostTime = 0;

    BakingOvenX() = default;
    BakingOvenX(engine::Vector3 position, engine::Vector3 rotation, FurnitureType ovenType, int capacity,
                float speedMultiplier, int availablePizzas, int currentLevel, bool boosted,
                float remainingBoostTime);

    // World position and Euler angles of the transform.
    void SetTransform(const engine::Transform& transform);
    void UpdateLevelData(int capacity, float timeBetweenPizzas, int level);
    void UpdatePizzaCount(int count);
    void UpdateBoostData(bool boosted, float remainingTime);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
