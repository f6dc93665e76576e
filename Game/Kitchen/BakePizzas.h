#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Kitchen/OvenUpgradeInfo.h"
#include <string>
#include <vector>

class BakingOven;

// The producing part of an oven: its pizza kind, its slots and the pizzas waiting in them.
class BakePizzas : public engine::Component {
public:
    struct SpawnSlot {
        engine::Ref<engine::GameObject> t;
        bool isOccupied = false;
        engine::Ref<engine::GameObject> i;
    };

    static constexpr float kBoostMultiplier = 7.f;
    // While a boost runs its record is written at most this often (and on change, pause and quit).
    static constexpr float kBoostSaveSeconds = 5.f;

    bool CanBakePizza = false;
    PizzaTypes ToBakePizzaType = PizzaTypes::None;
    int AvailablePizzas = 0;
    bool IsBoostEnable = false;
    float BoostTime = 0.f;
    float bakingTimer = 0.f;
    float Multiplier = 1.f;
    int NewIndex = -1;
    OvenUpgradeInfo UpgradeInfo;
    std::vector<SpawnSlot> pizzaSpawnPoints;
    // Working visuals (shown while baking), the boost visual and the bar that fills towards the next pizza.
    std::vector<engine::Ref<engine::GameObject>> itemsToDisable;
    engine::Ref<engine::GameObject> BoostEffect;
    engine::Ref<engine::GameObject> timerFill;
    std::string TimerText;

    BakingOven* bakingOven() const;
    int SlotCount() const { return static_cast<int>(pizzaSpawnPoints.size()); }
    // Capacity in use: the oven's, never more than it has slots.
    int Capacity() const;
    float TimerFraction() const;

    const OvenData* NextUpgradeOvenData() const;
    const OvenData* MxnOvenData() const;

    // One pizza into the first free slot; `counted` adds it to the baked total and reports it (a restored
    // pizza is neither). Null when the oven is full or the template is missing.
    engine::GameObject* InstantiatePizza(bool counted = true);
    // The player took `pizza` off the oven.
    void RemovePizza(engine::GameObject* pizza);
    void EnableBoost();
    // One frame of baking, `dt` seconds of game time.
    void Step(float dt);
    void ShowWorking(bool show);
    // Writes the boost state to the record and saves it.
    void SaveBoostState();

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void AdvanceBoost(float dt);

    float sinceBoostSave_ = 0.f;
    engine::Connections appEvents_;
};
