#include "Game/Kitchen/PizzaInformation.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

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
