/*
 * Forwards adds, removals and queries on a placed fridge to one of its portions, picked by index.
 * These calls go through one bounds-checked lookup, so a bad index comes back as a null pointer
 * that they turn into false. The rules on kind and limit sit in FridgePortion, while emptying a
 * portion is handled here.
 */
#include "Game/DataSaving/FridgeObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Debug.h"

namespace rj = DataManagementX::RecordJson;

FridgeObject::FridgeObject(engine::Vector3 position, engine::Vector3 rotation, int portionCount)
    : Position(position), Rotation(rotation) {
    if (portionCount != static_cast<int>(kPortionCount))
        engine::Debug::LogWarning("A fridge has four portions, not " + std::to_string(portionCount));
}

FridgePortion* FridgeObject::Portion(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Portions.size()) {
        engine::Debug::LogError("Fridge portion " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    return &Portions[static_cast<std::size_t>(index)];
}

const FridgePortion* FridgeObject::Portion(int index) const {
    return const_cast<FridgeObject*>(this)->Portion(index);
}

bool FridgeObject::TryAddItem(int portionIndex, int limitCount, SideOrderTypes type, bool getInfo) {
    FridgePortion* p = Portion(portionIndex);
    return p && p->AddItem(limitCount, type, getInfo);
}

// With two pieces, the first call leaves one and returns false; the second leaves zero and returns
// true. False can also mean a bad index or a portion that was empty already.
bool FridgeObject::RemoveLastItem(int portionIndex) {
    FridgePortion* p = Portion(portionIndex);
    if (!p || p->ItemCount <= 0) return false;
    if (--p->ItemCount > 0) return false;
    p->sideOrderType = SideOrderTypes::None;
    return true;
}

// The count is tested as well as the kind, because merely asking an empty portion through
// TryAddItem already sets its kind.
bool FridgeObject::PortionContainsItem(int index) const {
    const FridgePortion* p = Portion(index);
    return p && p->ItemCount > 0 && p->sideOrderType != SideOrderTypes::None;
}

void FridgeObject::SetTransform(const engine::Transform& transform) {
    Position = transform.position();
    Rotation = transform.eulerAngles();
}

void FridgeObject::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "Position", Position);
    rj::Read(j, "Rotation", Rotation);
    rj::ReadList(j, "Portions", Portions);
}

void FridgeObject::Normalize() {
    // Runs before the loop so that portions added here are normalized too; extra ones are dropped
    // from the end.
    Portions.resize(kPortionCount);
    for (auto& p : Portions)
        p.Normalize();
}

nlohmann::ordered_json FridgeObject::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["Position"] = rj::Vec(Position, engine::Vector3{0.f});
    o["Rotation"] = rj::Vec(Rotation, engine::Vector3{0.f});
    o["Portions"] = rj::List(Portions);
    return o;
}
