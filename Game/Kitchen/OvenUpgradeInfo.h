#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One upgrade step: its price in whole dollars and the oven it makes.
struct OvenData {
    int Price = 0;
    int Capacity = 0;
    float TimeBTW = 0.f;
};

// An oven's starting values and its upgrade steps (step [L] takes level L to L + 1).
struct OvenUpgradeInfo {
    int DefaultCapacity = 4;
    float DefaultTimerBTW = 20.f;
    std::vector<OvenData> ovenData;

    int Steps() const { return static_cast<int>(ovenData.size()); }
    // Step [level] with the index kept within the table; null for an empty table.
    const OvenData* Step(int level) const;
    const OvenData* Last() const;
    // Reads the steps; unusable entries (non-positive capacity or time, negative price) are skipped.
    void ReadSteps(const nlohmann::json& steps);
};
