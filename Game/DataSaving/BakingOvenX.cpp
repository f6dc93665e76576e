/*
 * Moves one oven's state between the running game and its saved JSON. The setters copy live values
 * in unchecked and ToJson writes them out; on loading, ReadJson fills the fields before Normalize
 * brings them into range. ReadJson and ToJson must agree on every key, or a field would not
 * survive a save and load.
 */
#include "Game/DataSaving/BakingOvenX.h"
#include "Engine/Core/Transform.h"
#include <algorithm>

namespace rj = DataManagementX::RecordJson;

BakingOvenX::BakingOvenX(engine::Vector3 position, engine::Vector3 rotation, FurnitureType ovenType,
                         int capacity, float speedMultiplier, int availablePizzas, int currentLevel,
                         bool boosted, float remainingBoostTime)
    : OvenType(ovenType), Position(position), Rotation(rotation), Capacity(capacity),
      SpeedMultiplier(speedMultiplier), AvailablePizzas(availablePizzas), CurrentLevel(currentLevel),
      isBoosted(boosted), RemainingBoostTime(remainingBoostTime) {}

void BakingOvenX::SetTransform(const engine::Transform& transform) {
    Position = transform.position();
    Rotation = transform.eulerAngles();
}

// SpeedMultiplier receives the time between pizzas here, so after this call read it as an interval
// rather than a factor.
void BakingOvenX::UpdateLevelData(int capacity, float timeBetweenPizzas, int level) {
    Capacity = capacity;
    SpeedMultiplier = timeBetweenPizzas;
    CurrentLevel = level;
}

void BakingOvenX::UpdatePizzaCount(int count) {
    AvailablePizzas = count;
}

void BakingOvenX::UpdateBoostData(bool boosted, float remainingTime) {
    isBoosted = boosted;
    RemainingBoostTime = remainingTime;
}

void BakingOvenX::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "OvenType", OvenType);
    rj::Read(j, "Position", Position);
    rj::Read(j, "Rotation", Rotation);
    rj::ReadList(j, "DeliverablePizzas", DeliverablePizzas);
    rj::ReadList(j, "DeliverablePizzasNew", DeliverablePizzasNew);
    rj::Read(j, "Capacity", Capacity);
    rj::Read(j, "SpeedMultiplier", SpeedMultiplier);
    rj::Read(j, "AvailablePizzas", AvailablePizzas);
    rj::Read(j, "CurrentLevel", CurrentLevel);
    rj::Read(j, "isBoosted", isBoosted);
    rj::Read(j, "RemainingBoostTime", RemainingBoostTime);
}

void BakingOvenX::Normalize() {
    for (auto& p : DeliverablePizzas)
        p.Normalize();
    for (auto& p : DeliverablePizzasNew)
        p.Normalize();
    // Capacity must be limited before it serves as the bound for the waiting pizzas. A loaded
    // capacity of 150 with 120 pizzas becomes 100 and 100; in the other order the 120 would pass
    // against 150 and end up above the capacity.
    Capacity = rj::ClampCount(Capacity, kMaxCapacity);
    AvailablePizzas = rj::ClampCount(AvailablePizzas, Capacity);
    CurrentLevel = std::max(CurrentLevel, 0);
    SpeedMultiplier = std::max(SpeedMultiplier, 0.f);
    // A negative time such as -2 becomes 0, while isBoosted stays as loaded even when no time
    // remains.
    RemainingBoostTime = std::max(RemainingBoostTime, 0.f);
}

nlohmann::ordered_json BakingOvenX::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["OvenType"] = rj::Enum(OvenType);
    o["Position"] = rj::Vec(Position, engine::Vector3{0.f});
    o["Rotation"] = rj::Vec(Rotation, engine::Vector3{0.f});
    o["DeliverablePizzas"] = rj::List(DeliverablePizzas);
    o["DeliverablePizzasNew"] = rj::List(DeliverablePizzasNew);
    o["Capacity"] = Capacity;
    o["SpeedMultiplier"] = rj::Num(SpeedMultiplier, 0.f);
    o["AvailablePizzas"] = AvailablePizzas;
    o["CurrentLevel"] = CurrentLevel;
    o["isBoosted"] = isBoosted;
    o["RemainingBoostTime"] = rj::Num(RemainingBoostTime, 0.f);
    return o;
}
