/*
 * Ties a boxed pizza to its oven and to its entry in the saved loose-pizza list. Picking it up
 * creates the entry, coming to rest after a throw updates the pose, and placing it marks the
 * entry. dataIndex is a plain position in that list, so removing an earlier entry would make it
 * point at another pizza.
 */
#include "Game/Kitchen/PizzaInformation.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/Kitchen/BakePizzas.h"

PIZZERIA_COMPONENT(PizzaInformation);

void PizzaInformation::ApplyDefaultSettings(PizzaTypes type, int index) {
    dataIndex = index;
    isPlaced = false;
    remainingAmount = 1;
    selectedItemType = ItemType::Pizza;
    selectedPizzaType = type;
    furnitureType = ShelfTypes::HeatedRack;
}

void PizzaInformation::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "Type", Type);
    selectedPizzaType = Type;
}

void PizzaInformation::AssignOven(BakePizzas* oven) {
    BakingOven = oven;
}

void PizzaInformation::OnPickPizza() {
    if (isPlaced) {
        isPlaced = false;
        if (BakingOven) BakingOven->RemovePizza(gameObject());
        BakingOven.reset();
    }
    // A pizza picked up again keeps the entry it has, so it is not listed twice.
    if (dataIndex >= 0) return;
    auto& loose = BakedPizzaData::Instance().Pizzas;
    loose.emplace_back(Type, *transform());
    // The new entry is the last one: with three already listed, it gets index 3.
    dataIndex = static_cast<int>(loose.size()) - 1;
    BakedPizzaData::Save();
}

void PizzaInformation::SetAsPlaced() {
    // Lowered even without an entry, so a placed pizza stops trying to save a resting pose.
    dataFlag = false;
    auto& loose = BakedPizzaData::Instance().Pizzas;
    if (dataIndex < 0 || dataIndex >= static_cast<int>(loose.size())) return;
    loose[static_cast<size_t>(dataIndex)].isPlaced = true;
    BakedPizzaData::Save();
}

bool PizzaInformation::SaveRestingPose() {
    auto& loose = BakedPizzaData::Instance().Pizzas;
    if (!dataFlag || dataIndex < 0 || dataIndex >= static_cast<int>(loose.size())) return false;
    auto* rb = GetComponent<engine::Rigidbody>();
    // dataFlag stays set on this return, so Update tries again next frame until the body sleeps.
    if (!rb || rb->isKinematic() || !rb->IsSleeping()) return false;
    dataFlag = false;
    auto& pose = loose[static_cast<size_t>(dataIndex)].TransformValue;
    pose.pos = transform()->position();
    pose.rot = transform()->rotation();
    BakedPizzaData::Save();
    return true;
}

void PizzaInformation::Update() {
    if (dataFlag) SaveRestingPose();
}
