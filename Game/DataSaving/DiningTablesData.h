/*
 * Keeps the list of tables as one record, handing the work on each entry to TableData.
 */
#pragma once
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/ShopCapacity.h"
#include "Game/DataSaving/TableData.h"
#include <vector>

// The placed dining sets.
class DiningTablesData : public DataManagementX::DataBase<DiningTablesData> {
public:
    static constexpr const char* kRecordName = "DiningTablesData";

    std::vector<TableData> Tables;

    void ReadJson(const nlohmann::json& j) {
        // Entries past kDiningSets are dropped with a warning; without a "Tables" array the
        // current list stays.
        DataManagementX::RecordJson::ReadList(j, "Tables", Tables, ShopCapacity::kDiningSets);
    }
    // Call after ReadJson, which leaves the bounding of each table's values to this step.
    void Normalize() {
        for (auto& t : Tables)
            t.Normalize();
    }
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["Tables"] = DataManagementX::RecordJson::List(Tables);
        return o;
    }
};
