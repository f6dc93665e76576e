/*
 * Stores where a kitchen shelf stands and what its three pizza stacks hold, and converts both to
 * and from JSON.
 */
#pragma once
#include "Game/DataSaving/BakingPizzaNew.h"
#include <vector>

// A kitchen shelf with three pizza stacks.
struct HeatedShelfX {
    static constexpr std::size_t kStackCount = 3;

    engine::Vector3 Position{0.f};
    engine::Vector3 Rotation{0.f};
    std::vector<BakingPizzaNew> PizzaStacksNew = std::vector<BakingPizzaNew>(kStackCount);

    void ReadJson(const nlohmann::json& j) {
        namespace rj = DataManagementX::RecordJson;
        rj::Read(j, "Position", Position);
        rj::Read(j, "Rotation", Rotation);
        rj::ReadList(j, "PizzaStacksNew", PizzaStacksNew);
    }
    void Normalize() {
        // Restores the fixed number of stacks before normalizing them: a list of two gets a
        // default third, and a list of five keeps its first three. Resizing after the loop would
        // leave an added stack unnormalized.
        PizzaStacksNew.resize(kStackCount);
        for (auto& s : PizzaStacksNew)
            s.Normalize();
    }
    nlohmann::ordered_json ToJson() const {
        namespace rj = DataManagementX::RecordJson;
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["Position"] = rj::Vec(Position, engine::Vector3{0.f});
        o["Rotation"] = rj::Vec(Rotation, engine::Vector3{0.f});
        o["PizzaStacksNew"] = rj::List(PizzaStacksNew);
        return o;
    }
};
