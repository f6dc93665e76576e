#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/ShelfTypes.h"

class BakePizzas;

// What a boxed pizza is, the oven holding it, and its entry in the loose-pizza record (-1 when it has
// none).
class PizzaInformation : public engine::Component {
public:
    PizzaTypes Type = PizzaTypes::None;
    bool isPlaced = false;
    int remainingAmount = 1;
    ItemType selectedItemType = ItemType::Pizza;
    PizzaTypes selectedPizzaType = PizzaTypes::None;
    ShelfTypes furnitureType = ShelfTypes::HeatedRack;
    engine::Ref<BakePizzas> BakingOven;
    // Save the pose once the body comes to rest.
    bool dataFlag = false;
    int dataIndex = -1;

    void ApplyDefaultSettings(PizzaTypes type, int index);
    void AssignOven(BakePizzas* oven);
    // Out of its oven: the oven frees its slot and the pizza gets its own loose entry.
    void OnPickPizza();
    // Put on a rack: its loose-pizza entry is marked placed and saved.
    void SetAsPlaced();
    // Writes the pose into its entry when the thrown body is asleep; true when it did.
    bool SaveRestingPose();

    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
