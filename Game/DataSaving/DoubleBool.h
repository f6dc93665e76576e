#pragma once
#include "Game/DataSaving/Core/RecordJson.h"

// A pair of flags: something can be bought now, and its first-time spotlight is still to come.
struct DoubleBool {
    bool Available = false;
    bool ShowMask = true;

    void ReadJson(const nlohmann::json& j) {
        DataManagementX::RecordJson::Read(j, "Available", Available);
        DataManagementX::RecordJson::Read(j, "ShowMask", ShowMask);
    }
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["Available"] = Available;
        o["ShowMask"] = ShowMask;
        return o;
    }
};
