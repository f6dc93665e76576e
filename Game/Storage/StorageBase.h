#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Storage/StorageRacks.h"
#include <array>

// Four portions (Top, Middle, Bottom, Feet) customers take items from.
class StorageBase : public engine::Component {
public:
    static constexpr int kPortionCount = 4;

    StorageBase();
    int FurnitureIndex = -1;
    engine::Ref<engine::GameObject> StandingPt;
    std::array<StorageRacks, kPortionCount> Racks;
    // The pizza kind on top of the portion chosen last for a customer.
    PizzaTypes type = PizzaTypes::None;
    // Scratch for TryGetPizzaPortion; always empty between calls.
    StorageRacks* lastPortion = nullptr;

    // Some portion holds at least one live object.
    bool HasAnyObject() const;
    bool isPizzaAvailble() const { return HasAnyObject(); }
    // A non-empty portion chosen uniformly at random; false (portion null) when all are empty.
    bool TryGetPizzaPortion(StorageRacks*& portion);
    // Appends the object to that portion; an index outside 0..3 is logged and ignored.
    void AddPizza(engine::GameObject* object, int portionIndex);

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
