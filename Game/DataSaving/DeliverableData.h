#pragma once
#include "Game/DataSaving/BoxItemX.h"
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/DeliverableItemX.h"
#include <vector>

// Orders on their way and delivered boxes.
class DeliverableData : public DataManagementX::DataBase<DeliverableData> {
public:
    static constexpr const char* kRecordName = "DeliverableData";

    std::vector<DeliverableItemX> DeliverableItems;
    // A new game starts with the starter oven waiting in its box.
    std::vector<BoxItemX> AvailableBoxes = DefaultBoxes();

    // Some travelling order is a side order.
    bool SideOrderBeingDelivered() const;
    // Some box in the shop (not binned) holds side orders.
    bool SideOrderBoxesAvailable() const;

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;

private:
    static std::vector<BoxItemX> DefaultBoxes();
};
