#include "Game/Kitchen/PizzaInformation.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Game/DataSaving/BakedPizzaData.h"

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

void PizzaInformation::SetAsPlaced() {
    auto& loose = BakedPizzaData::Instance().Pizzas;
    if (dataIndex < 0 || dataIndex >= static_cast<int>(loose.size())) return;
    loose[static_cast<size_t>(dataIndex)].isPlaced = true;
    BakedPizzaData::Save();
}
