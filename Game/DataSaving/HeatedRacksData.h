#pragma once
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/HeatedRackX.h"
#include <vector>

// The placed heated racks and their contents.
class HeatedRacksData : public DataManagementX::DataBase<HeatedRacksData> {
public:
    static constexpr const char* kRecordName = "HeatedRacksData";

    std::vector<HeatedRackX> HeatedRacks = DefaultRacks();

    // Some portion of some rack holds anything (side orders count too).
    bool AnyPizzaAvailable() const;

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;

private:
    static std::vector<HeatedRackX> DefaultRacks();
};
