/*
 * Moves one dining set's saved entry between memory and JSON, and copies its pose from a live
 * transform. ReadJson takes the fields as they come; Normalize then brings the chair flags and the
 * note count into range, so it belongs after each load.
 */
#include "Game/DataSaving/TableData.h"
#include "Engine/Core/Transform.h"

namespace rj = DataManagementX::RecordJson;

TableData::TableData(const engine::Transform& transform, int numberOfCash)
    : Position(transform.position()), Rotation(transform.eulerAngles()), NumberOfCash(numberOfCash) {}

void TableData::SetTransform(const engine::Transform& transform) {
    Position = transform.position();
    Rotation = transform.eulerAngles();
}

void TableData::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "Position", Position);
    rj::Read(j, "Rotation", Rotation);
    rj::Read(j, "ChairsWithLeftover", ChairsWithLeftover);
    rj::Read(j, "NumberOfCash", NumberOfCash);
}

void TableData::Normalize() {
    // A short list is padded with false and a long one is cut: [true] becomes [true, false].
    ChairsWithLeftover.resize(kChairCount, false);
    NumberOfCash = rj::ClampCount(NumberOfCash, kMaxCash);
}

nlohmann::ordered_json TableData::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["Position"] = rj::Vec(Position, engine::Vector3{0.f});
    o["Rotation"] = rj::Vec(Rotation, engine::Vector3{0.f});
    o["ChairsWithLeftover"] = rj::Bools(ChairsWithLeftover);
    o["NumberOfCash"] = NumberOfCash;
    return o;
}
