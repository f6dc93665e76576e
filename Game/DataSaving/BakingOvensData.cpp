/*
 * Converts the saved ovens and heated shelves to and from JSON, leaving range checks to each
 * entry's own Normalize, and answers from the running ovens whether baked pizza is waiting.
 */
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/ShopCapacity.h"

#include "Game/Foundation/EnvInitializer.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include <algorithm>

namespace rj = DataManagementX::RecordJson;

bool BakingOvensData::IsPizzaAvaialbleOnOven() const {
    const EnvInitializer* env = EnvInitializer::Instance();
    if (!env) return false;
    return std::any_of(env->Ovens.begin(), env->Ovens.end(), [](const engine::Ref<BakingOven>& o) {
        // Empty references and ovens without a bakePizzas are passed over before the count is
        // read.
        return o && o->bakePizzas() && o->bakePizzas()->AvailablePizzas > 0;
    });
}

// Initial value of HeatedShelfs in a new record: one shelf turned 180 degrees about y.
std::vector<HeatedShelfX> BakingOvensData::DefaultShelfs() {
    HeatedShelfX shelf;
    shelf.Position = {-1.9f, 0.f, -5.6f};
    shelf.Rotation = {0.f, 180.f, 0.f};
    return {shelf};
}

void BakingOvensData::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "RemainingBakeTime", RemainingBakeTime);
    rj::ReadList(j, "BakingOvens", BakingOvens, ShopCapacity::kOvens);
    rj::ReadList(j, "HeatedShelfs", HeatedShelfs);
}

void BakingOvensData::Normalize() {
    for (auto& o : BakingOvens)
        o.Normalize();
    for (auto& s : HeatedShelfs)
        s.Normalize();
}

nlohmann::ordered_json BakingOvensData::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // Written as zero whatever the member holds, so a remaining time is not carried into the next
    // load.
    o["RemainingBakeTime"] = 0.0;
    o["BakingOvens"] = rj::List(BakingOvens);
    o["HeatedShelfs"] = rj::List(HeatedShelfs);
    return o;
}
