/*
 * Keeps the list of placed fridges, which starts out empty, answers whether there is anything in
 * them, and converts the list to and from JSON.
 */
#pragma once
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/FridgeObject.h"
#include "Game/DataSaving/ShopCapacity.h"
#include <vector>

// The placed fridges and their contents.
class RefrigeratorsData : public DataManagementX::DataBase<RefrigeratorsData> {
public:
    static constexpr const char* kRecordName = "RefrigeratorsData";

    std::vector<FridgeObject> Refrigerators;

    // Some portion of some fridge holds anything.
    bool AnyDrinkAvailable() const {
        // Looks at counts alone, because an empty portion may still carry a kind after being
        // asked.
        for (const auto& f : Refrigerators)
            for (const auto& p : f.Portions)
                if (p.ItemCount > 0) return true;
        return false;
    }

    void ReadJson(const nlohmann::json& j) {
        // At most 510 fridges are kept: 364 / (0.95 * 0.75) is about 510.9, rounded down.
        DataManagementX::RecordJson::ReadList(j, "Refrigerators", Refrigerators, ShopCapacity::kFridges);
    }
    void Normalize() {
        for (auto& f : Refrigerators)
            f.Normalize();
    }
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["Refrigerators"] = DataManagementX::RecordJson::List(Refrigerators);
        return o;
    }
};
