/*
 * Fills an oven's upgrade table from JSON and looks steps up in it; the pointers it returns reach
 * into ovenData, so they hold only until the next ReadSteps.
 */
#include "Game/Kitchen/OvenUpgradeInfo.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

const OvenData* OvenUpgradeInfo::Step(int level) const {
    if (ovenData.empty()) return nullptr;
    return &ovenData[static_cast<size_t>(std::clamp(level, 0, Steps() - 1))];
}

const OvenData* OvenUpgradeInfo::Last() const {
    return ovenData.empty() ? nullptr : &ovenData.back();
}

void OvenUpgradeInfo::ReadSteps(const nlohmann::json& steps) {
    ovenData.clear();
    if (!steps.is_array()) return;
    for (const auto& s : steps) {
        OvenData d;
        engine::fields::Read(s, "Price", d.Price);
        engine::fields::Read(s, "Capacity", d.Capacity);
        engine::fields::Read(s, "TimeBTW", d.TimeBTW);
        // A skipped entry closes up the table: with the second of three unusable, index 1 holds
        // the third.
        if (d.Price < 0 || d.Capacity <= 0 || !std::isfinite(d.TimeBTW) || d.TimeBTW <= 0.f) continue;
        ovenData.push_back(d);
    }
}
