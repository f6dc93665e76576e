#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// One step of the licence ladder.
struct LicenseInfo {
    std::string Name;
    std::string Icon;        // sprite resource path
    std::string Description; // points separated by '|'
    int Energies = 0;
    int requiredStoreLevel = 0;
    int requiredLicense = 0;
    int price = 0; // whole dollars

    static std::optional<LicenseInfo> FromJson(const nlohmann::json& j, const std::string& label);
};
