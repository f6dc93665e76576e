#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IMoveable.h"
#include <string>

class BakePizzas;
class MovableStorage;

// One oven, tied to its entry in the ovens record.
class BakingOven : public engine::Component, public IMoveable {
public:
    int CurrentLevel = 0;
    int bakingOvenCapacity = 0;
    float TimerBTW = 0.f;

    MovableStorage* movableStorage() const;
    BakePizzas* bakePizzas() const;
    int FurnitureIndex() const;

    // Oven state from its saved entry, before registration. The capacity is kept within the oven's slots
    // and the level within its upgrade table.
    void FeedInfo(int capacity, float timerBetween, int availablePizzas, int level, bool boosted,
                  float boostTime);
    // Capacity and time between pizzas from the upgrade defaults, written to the record.
    void DefaultSetting();

    bool IsMax() const;
    // Buys nothing: applies the next upgrade step and saves the record (nothing at the maximum).
    void UpdateLevel();
    void UpdatePizzaCount(int count);
    void UpdateBoostData(bool boosted, float remainingTime);
    void UpdateBoosterTimerTextUI(float seconds);
    // "{0:00}:{1:00}" of whole minutes and seconds.
    static std::string BoostTimerText(float seconds);
    void OpenPizzaMenuPanel();

    bool Added() const override { return added_; }
    void SetAdded(bool a) override { added_ = a; }
    void SaveMovableData(engine::Transform* t) override;
    void SavePosition(engine::Transform* t) override;
    void SaveMovableData(engine::Transform*, int) override {}

private:
    bool added_ = false;
};
