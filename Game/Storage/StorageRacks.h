#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/StoragePosition.h"
#include <vector>

class ItemPlacement;
class PizzaInformation;

// One portion of customer-side storage: the items lying on one level, in placing order.
struct StorageRacks {
    StoragePosition RackPos = StoragePosition::Top;
    std::vector<engine::Ref<engine::GameObject>> Objects;
    engine::Ref<ItemPlacement> itemPlacement;

    int LiveCount() const {
        int n = 0;
        for (auto& o : Objects)
            if (o) ++n;
        return n;
    }
    bool hasObjects() const { return LiveCount() > 0; }
    // The pizza component of the last object; null when that object is not a pizza.
    PizzaInformation* LastPizza() const;
    void AddPizza(engine::GameObject* object) { Objects.emplace_back(object); }
};
