#pragma once
#include "Game/DataSaving/PizzaStorage.h"
#include <vector>

namespace engine {
class Transform;
}

// A placed heated rack with its four portions (Top, Middle, Bottom, Feet).
struct HeatedRackX {
    static constexpr std::size_t kPortionCount = 4;

    engine::Vector3 Position{0.f};
    engine::Vector3 Rotation{0.f};
    std::vector<PizzaStorage> Racks = std::vector<PizzaStorage>(kPortionCount);

    HeatedRackX() = default;
    // Empty portions; the record always has four, another count is logged.
    HeatedRackX(engine::Vector3 position, engine::Vector3 rotation, int portionCount);

    // A portion index outside 0..3 is logged and refused.
    bool TryAddPizza(int rackIndex, int limitCount, ItemType itemType, PizzaTypes type, bool getInfo);
    bool TryAddSideOrder(int rackIndex, int limitCount, ItemType itemType, SideOrderTypes type, bool getInfo);
    // Takes one item; true exactly when the portion has just become empty (its kinds are then reset).
    bool RemoveLastPizza(int rackIndex);
    bool RackContainsPizza(int index) const;
    bool RackContainsSideOrders(int index) const;
    void SetTransform(const engine::Transform& transform);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;

private:
    PizzaStorage* Portion(int index);
    const PizzaStorage* Portion(int index) const;
};
