/*
 * Tells whether a pizza is still unplaced, which is false for an empty list, and converts the list
 * to and from its saved JSON.
 */
#include "Game/DataSaving/BakedPizzaData.h"
#include <algorithm>

namespace rj = DataManagementX::RecordJson;

bool BakedPizzaData::PizzasOnGround() const {
    return std::any_of(Pizzas.begin(), Pizzas.end(), [](const DroppedPizza& p) { return !p.isPlaced; });
}

void BakedPizzaData::ReadJson(const nlohmann::json& j) {
    rj::ReadList(j, "Pizzas", Pizzas);
}

nlohmann::ordered_json BakedPizzaData::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["Pizzas"] = rj::List(Pizzas);
    return o;
}
