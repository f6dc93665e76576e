#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include "Game/Foundation/SideOrderTypes.h"

// One portion of a fridge: side orders of one kind.
struct FridgePortion {
    // No portion holds more than the largest pack.
    static constexpr int kMaxItems = 12;

    SideOrderTypes sideOrderType = SideOrderTypes::None;
    int ItemCount = 0;

    // Takes one piece (getInfo: only asks). An empty portion takes the kind even when only asked;
    // refusals stay silent when only asking.
    bool AddItem(int limitCount, SideOrderTypes type, bool getInfo);

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
