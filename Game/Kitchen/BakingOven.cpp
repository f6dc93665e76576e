#include "Game/Kitchen/BakingOven.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Storage/FurnitureEntries.h"
#include "Game/Storage/MovableStorage.h"

PIZZERIA_COMPONENT(BakingOven);

MovableStorage* BakingOven::movableStorage() const {
    return GetComponent<MovableStorage>();
}
BakePizzas* BakingOven::bakePizzas() const {
    return GetComponent<BakePizzas>();
}

int BakingOven::FurnitureIndex() const {
    auto* m = movableStorage();
    return m ? m->FurnitureIndex : -1;
}

void BakingOven::FeedInfo(int capacity, float timerBetween, int available, int level, bool boosted,
                          float boostTime) {
    bakingOvenCapacity = capacity;
    TimerBTW = timerBetween;
    CurrentLevel = level;
    if (auto* b = bakePizzas()) {
        b->AvailablePizzas = available;
        b->IsBoostEnable = boosted;
        b->BoostTime = boostTime;
    }
}

void BakingOven::DefaultSetting() {
    auto* b = bakePizzas();
    bakingOvenCapacity = b ? b->DefaultCapacity : 4;
    TimerBTW = b ? b->DefaultTimerBTW : 20.f;
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    const int i = FurnitureIndex();
    if (i < 0 || i >= static_cast<int>(ovens.size())) return;
    ovens[static_cast<size_t>(i)].UpdateLevelData(bakingOvenCapacity, TimerBTW, CurrentLevel);
    BakingOvensData::Save();
}

void BakingOven::SaveMovableData(engine::Transform* t) {
    EnvInitializer* env = EnvInitializer::Instance();
    if (added_ || !env || !t) return;
    added_ = true;
    const int index = env->RegisterOven(this);
    MovableStorage* m = movableStorage();
    auto* b = bakePizzas();
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    if (ovens.size() < env->Ovens.size()) {
        FurnitureType kind = m ? m->Furniture : FurnitureType::None;
        if (kind == FurnitureType::None) kind = FurnitureType::OvenPepperoni;
        if (m) m->Furniture = kind;
        furniture::AppendEntryIfMissing<BakingOvensData>(
            ovens, env->Ovens.size(), t->position(), t->eulerAngles(), kind, bakingOvenCapacity, TimerBTW,
            b ? b->AvailablePizzas : 0, CurrentLevel, b && b->IsBoostEnable, b ? b->BoostTime : 0.f);
    }
    if (m) m->FurnitureIndex = index;
    if (bakingOvenCapacity == 0) DefaultSetting();
    if (b) b->CanBakePizza = true;
}

void BakingOven::SavePosition(engine::Transform* t) {
    SaveMovableData(t);
    furniture::StorePose<BakingOvensData>(BakingOvensData::Instance().BakingOvens, FurnitureIndex(), t);
    if (auto* b = bakePizzas()) b->CanBakePizza = true;
}
