#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// One growth step (a larger shop floor).
struct GrowthInfo {
    std::string Name;
    std::string Icon; // sprite resource path
    int index = 0;
    std::string Description;
    int requiredStoreLevel = 0;
    int requiredSection = 0; // shown to the player minus one
    int price = 0;           // whole dollars

    static std::optional<GrowthInfo> FromJson(const nlohmann::json& j, const std::string& label);
};
