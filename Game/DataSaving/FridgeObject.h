#pragma once
#include "Game/DataSaving/FridgePortion.h"
#include <vector>

namespace engine {
class Transform;
}

// A placed fridge with its four portions.
struct FridgeObject {
    static constexpr std::size_t kPortionCount = 4;

    engine::Vector3 Position{0.f};
    engine::Vector3 Rotation{0.f};
    std::vector<FridgePortion> Portions = std::vector<FridgePortion>(kPortionCount);

    FridgeObject() = default;
    // Empty portions; the record always has four, another count is logged.
    FridgeObject(engine::Vector3 position, engine::Vector3 rotation, int portionCount);

    // A portion index outside 0..3 is logged and refused.
    bool TryAddItem(int portionIndex, int limitCount, SideOrderTypes type, bool getInfo);
    // Takes one piece; true exactly when the portion has just become empty (its kind is then reset).
    bool RemoveLastItem(int portionIndex);
    bool PortionContainsItem(int index) const;
    void SetTransform(const engine::Transform& transform);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;

private:
    FridgePortion* Portion(int index);
    const FridgePortion* Portion(int index) const;
};
