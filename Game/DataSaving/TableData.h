#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include <vector>

namespace engine {
class Transform;
}

// A placed dining set.
struct TableData {
    static constexpr std::size_t kChairCount = 2;
    // Upper bound for loaded tip notes on one table.
    static constexpr int kMaxCash = 100;

    engine::Vector3 Position{0.f};
    engine::Vector3 Rotation{0.f};
    // One flag per chair: a tray of leftovers is waiting there.
    std::vector<bool> ChairsWithLeftover = std::vector<bool>(kChairCount, false);
    int NumberOfCash = 0;

    TableData() = default;
    // Pose from the transform, no leftovers.
    TableData(const engine::Transform& transform, int numberOfCash);
    // Pose only; leftovers and notes keep their values.
    void SetTransform(const engine::Transform& transform);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
