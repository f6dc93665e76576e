#pragma once
#include "Game/DataSaving/BakingOvenX.h"
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/HeatedShelfX.h"
#include <vector>

// The placed ovens.
class BakingOvensData : public DataManagementX::DataBase<BakingOvensData> {
public:
    static constexpr const char* kRecordName = "BakingOvensData";

    float RemainingBakeTime = 0;
    std::vector<BakingOvenX> BakingOvens;
    std::vector<HeatedShelfX> HeatedShelfs = DefaultShelfs();

    // Some registered oven has baked pizzas waiting (its live count, not the saved one).
    bool IsPizzaAvaialbleOnOven() const;

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;

private:
    static std::vector<HeatedShelfX> DefaultShelfs();
};
