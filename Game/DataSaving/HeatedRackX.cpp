/*
 * Keeps the contents of a placed heated rack, where a portion holds either pizzas or side orders.
 * Adds are passed to PizzaStorage, which decides on kind and limit, while removal changes the
 * portion directly. Both paths, and the two content queries, share one bounds-checked lookup whose
 * null result becomes false.
 */
#include "Game/DataSaving/HeatedRackX.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Debug.h"

namespace rj = DataManagementX::RecordJson;

HeatedRackX::HeatedRackX(engine::Vector3 position, engine::Vector3 rotation, int portionCount)
    : Position(position), Rotation(rotation) {
    // The count is only compared, never used for sizing: Racks already has its four portions from
    // the member initializer.
    if (portionCount != static_cast<int>(kPortionCount))
        engine::Debug::LogWarning("A heated rack has four portions, not " + std::to_string(portionCount));
}

PizzaStorage* HeatedRackX::Portion(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Racks.size()) {
        engine::Debug::LogError("Heated rack portion " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    return &Racks[static_cast<std::size_t>(index)];
}

const PizzaStorage* HeatedRackX::Portion(int index) const {
    // The cast lets both overloads share one lookup, so the non-const one must not modify the
    // rack.
    return const_cast<HeatedRackX*>(this)->Portion(index);
}

bool HeatedRackX::TryAddPizza(int rackIndex, int limitCount, ItemType itemType, PizzaTypes type,
                              bool getInfo) {
    PizzaStorage* p = Portion(rackIndex);
    return p && p->AddPizza(limitCount, itemType, type, getInfo);
}

bool HeatedRackX::TryAddSideOrder(int rackIndex, int limitCount, ItemType itemType, SideOrderTypes type,
                                  bool getInfo) {
    PizzaStorage* p = Portion(rackIndex);
    return p && p->AddSideOrder(limitCount, itemType, type, getInfo);
}

bool HeatedRackX::RemoveLastPizza(int rackIndex) {
    PizzaStorage* p = Portion(rackIndex);
    if (!p || p->ItemCount <= 0) return false;
    if (--p->ItemCount > 0) return false;
    // Both kinds are cleared because both can be set: asking an empty portion for a pizza and then
    // for a side order fills each field in turn.
    p->Type = PizzaTypes::None;
    p->sideOrderType = SideOrderTypes::None;
    return true;
}

bool HeatedRackX::RackContainsPizza(int index) const {
    const PizzaStorage* p = Portion(index);
    // ItemType has to match too, since a portion now holding side orders may still carry a pizza
    // kind from an earlier question.
    return p && p->ItemCount > 0 && p->Type != PizzaTypes::None && p->ItemType == ItemType::Pizza;
}

bool HeatedRackX::RackContainsSideOrders(int index) const {
    const PizzaStorage* p = Portion(index);
    return p && p->ItemCount > 0 && p->sideOrderType != SideOrderTypes::None &&
           p->ItemType == ItemType::SideOrder;
}

void HeatedRackX::SetTransform(const engine::Transform& transform) {
    Position = transform.position();
    Rotation = transform.eulerAngles();
}

void HeatedRackX::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "Position", Position);
    rj::Read(j, "Rotation", Rotation);
    rj::ReadList(j, "Racks", Racks);
}

void HeatedRackX::Normalize() {
    // A list of two gains two empty portions and a list of six loses its last two, so indexes 0 to
    // 3 exist afterwards.
    Racks.resize(kPortionCount);
    for (auto& p : Racks)
        p.Normalize();
}

nlohmann::ordered_json HeatedRackX::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["Position"] = rj::Vec(Position, engine::Vector3{0.f});
    o["Rotation"] = rj::Vec(Rotation, engine::Vector3{0.f});
    o["Racks"] = rj::List(Racks);
    return o;
}
