/*
 * Supplies the starting rack of a new record, answers whether anything lies on the racks, and
 * reads and writes the rack list.
 */
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/ShopCapacity.h"

namespace rj = DataManagementX::RecordJson;

std::vector<HeatedRackX> HeatedRacksData::DefaultRacks() {
    return {
        HeatedRackX({4.23f, 0.f, -5.6f}, {0.f, 180.f, 0.f}, static_cast<int>(HeatedRackX::kPortionCount))};
}

bool HeatedRacksData::AnyPizzaAvailable() const {
    for (const auto& rack : HeatedRacks)
        for (const auto& p : rack.Racks)
            if (p.ItemCount > 0) return true;
    return false;
}

void HeatedRacksData::ReadJson(const nlohmann::json& j) {
    // The cap is 371 racks: 364 / (1.4 * 0.7) is about 371.4, and the fraction is dropped.
    rj::ReadList(j, "HeatedRacks", HeatedRacks, ShopCapacity::kHeatedRacks);
}

void HeatedRacksData::Normalize() {
    for (auto& r : HeatedRacks)
        r.Normalize();
}

nlohmann::ordered_json HeatedRacksData::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["HeatedRacks"] = rj::List(HeatedRacks);
    return o;
}
