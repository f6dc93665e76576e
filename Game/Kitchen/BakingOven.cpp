/*
 * Holds an oven's level, capacity and baking time and keeps them in step with its entry in the
 * ovens record. FeedInfo takes the saved numbers first; SaveMovableData then registers the oven,
 * ties it to its entry, fills in defaults, recreates the waiting pizzas and turns baking on.
 * Upgrades go through UpdateLevel, which changes the live values and the entry together. The
 * baking itself is done by the BakePizzas on the same object, which reads capacity and time from
 * here.
 */
#include "Game/Kitchen/BakingOven.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/OvenUpgradePanel.h"
#include "Game/Storage/FurnitureEntries.h"
#include "Game/Storage/MovableStorage.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

PIZZERIA_COMPONENT(BakingOven);

namespace {
// The entry is found by index alone, so FurnitureIndex has to be set before anything is written.
BakingOvenX* OvenEntry(const BakingOven* oven) {
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    const int i = oven->FurnitureIndex();
    return i >= 0 && i < static_cast<int>(ovens.size()) ? &ovens[static_cast<size_t>(i)] : nullptr;
}
} // namespace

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

// Sets numbers and the boost visual only; the pizzas themselves are created in SaveMovableData.
// Capacity is settled first because the pizza count is limited by it: a saved capacity of 6 with 5
// pizzas on 4 slots becomes 4 and 4.
void BakingOven::FeedInfo(int capacity, float timerBetween, int available, int level, bool boosted,
                          float boostTime) {
    BakePizzas* b = bakePizzas();
    const int slots = b ? b->SlotCount() : capacity;
    bakingOvenCapacity = std::clamp(capacity, 0, slots);
    // A zero capacity is a new oven (defaults on registration); a bad time takes the default.
    TimerBTW = timerBetween;
    // The finite test is needed because NaN compared with zero is false and would pass the second
    // check.
    if (!std::isfinite(TimerBTW) || TimerBTW <= 0.f) TimerBTW = b ? b->UpgradeInfo.DefaultTimerBTW : 20.f;
    CurrentLevel = std::clamp(level, 0, b ? b->UpgradeInfo.Steps() : level);
    if (!b) return;
    b->AvailablePizzas = std::clamp(available, 0, bakingOvenCapacity);
    // A boost flag without a usable time is dropped, so flag, time and multiplier agree.
    b->IsBoostEnable = boosted && std::isfinite(boostTime) && boostTime > 0.f;
    b->BoostTime = b->IsBoostEnable ? boostTime : 0.f;
    b->Multiplier = b->IsBoostEnable ? BakePizzas::kBoostMultiplier : 1.f;
    if (b->BoostEffect) b->BoostEffect->SetActive(b->IsBoostEnable);
}

// Leaves CurrentLevel as it is.
void BakingOven::DefaultSetting() {
    auto* b = bakePizzas();
    bakingOvenCapacity = b ? std::min(b->UpgradeInfo.DefaultCapacity, b->SlotCount()) : 4;
    TimerBTW = b ? b->UpgradeInfo.DefaultTimerBTW : 20.f;
    if (BakingOvenX* e = OvenEntry(this)) {
        e->UpdateLevelData(bakingOvenCapacity, TimerBTW, CurrentLevel);
        BakingOvensData::Save();
    }
}

// An oven without BakePizzas counts as being at the maximum, which lets UpdateLevel use the
// pointer unchecked after this test.
bool BakingOven::IsMax() const {
    const BakePizzas* b = bakePizzas();
    return !b || CurrentLevel >= b->UpgradeInfo.Steps();
}

void BakingOven::UpdateLevel() {
    if (IsMax()) return;
    BakePizzas* b = bakePizzas();
    // Read before the level goes up, since the level is the step's index: an oven at level 0 takes
    // step 0 and becomes level 1.
    const OvenData* step = b->NextUpgradeOvenData();
    if (!step) return;
    bakingOvenCapacity = std::min(step->Capacity, b->SlotCount());
    TimerBTW = step->TimeBTW;
    ++CurrentLevel;
    if (BakingOvenX* e = OvenEntry(this)) {
        e->UpdateLevelData(bakingOvenCapacity, TimerBTW, CurrentLevel);
        BakingOvensData::Save();
    }
}

// Changes the record only; the live count stays with BakePizzas.
void BakingOven::UpdatePizzaCount(int count) {
    if (BakingOvenX* e = OvenEntry(this)) {
        e->UpdatePizzaCount(count);
        BakingOvensData::Save();
    }
}

void BakingOven::UpdateBoostData(bool boosted, float remainingTime) {
    if (BakingOvenX* e = OvenEntry(this)) {
        e->UpdateBoostData(boosted, remainingTime);
        BakingOvensData::Save();
    }
}

std::string BakingOven::BoostTimerText(float seconds) {
    const int whole = std::isfinite(seconds) ? std::max(0, static_cast<int>(seconds)) : 0;
    char text[16];
    // Fractions are cut off, so 125.9 seconds reads 02:05. Minutes stop at 99 to keep two digits.
    std::snprintf(text, sizeof text, "%02d:%02d", std::min(whole / 60, 99), whole % 60);
    return text;
}

void BakingOven::UpdateBoosterTimerTextUI(float seconds) {
    if (BakePizzas* b = bakePizzas()) b->TimerText = BoostTimerText(seconds);
}

void BakingOven::OpenPizzaMenuPanel() {
    if (OvenUpgradePanel* panel = OvenUpgradePanel::instance()) panel->OpenPanel(this);
}

void BakingOven::SaveMovableData(engine::Transform* t) {
    EnvInitializer* env = EnvInitializer::Instance();
    // Runs once per oven. A call without the environment or a transform returns before the flag is
    // set, so a later call can still register it.
    if (added_ || !env || !t) return;
    added_ = true;
    const int index = env->RegisterOven(this);
    MovableStorage* m = movableStorage();
    auto* b = bakePizzas();
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    if (ovens.size() < env->Ovens.size()) {
        FurnitureType kind = m ? m->Furniture : FurnitureType::None;
        // An oven with no kind set is recorded as pepperoni, and the storage gets the same kind so
        // that both agree.
        if (kind == FurnitureType::None) kind = FurnitureType::OvenPepperoni;
        if (m) m->Furniture = kind;
        furniture::AppendEntryIfMissing<BakingOvensData>(
            ovens, env->Ovens.size(), t->position(), t->eulerAngles(), kind, bakingOvenCapacity, TimerBTW,
            b ? b->AvailablePizzas : 0, CurrentLevel, b && b->IsBoostEnable, b ? b->BoostTime : 0.f);
    }
    // Has to come before DefaultSetting and InstantiatePizza, which find the entry through this
    // index.
    if (m) m->FurnitureIndex = index;
    // Also needed before the pizzas return: with a capacity of 0, InstantiatePizza would refuse
    // them.
    if (bakingOvenCapacity == 0) DefaultSetting();
    if (!b) return;
    // The waiting pizzas again, in the first slots; they were counted when first baked.
    const int waiting = b->AvailablePizzas;
    // InstantiatePizza raises the count itself and stops at capacity. Without this reset, 3
    // waiting pizzas in an oven for 4 would produce one object and a count of 4.
    b->AvailablePizzas = 0;
    for (int i = 0; i < waiting; ++i)
        b->InstantiatePizza(false);
    b->ShowWorking(true);
    // While the tutorial waits for pizzas to be taken, two more lie ready and the oven stays off.
    if (TutorialManager::Pending(&TutorialManager::pickPizzasFromOven)) {
        // These two are counted as baked, unlike the restored ones, and each is refused if the
        // oven is already full.
        b->InstantiatePizza();
        b->InstantiatePizza();
        b->CanBakePizza = false;
        return;
    }
    b->CanBakePizza = true;
}

// Registers first so that the index is valid for storing the pose; on later moves that call
// returns at once. The baking switch is then set again, so a pending PlaceOven step keeps the oven
// off even though SaveMovableData has just turned it on.
void BakingOven::SavePosition(engine::Transform* t) {
    SaveMovableData(t);
    furniture::StorePose<BakingOvensData>(BakingOvensData::Instance().BakingOvens, FurnitureIndex(), t);
    // The oven the tutorial has the player place bakes only once its upgrade step comes.
    if (auto* b = bakePizzas())
        b->CanBakePizza = !TutorialManager::Pending(&TutorialManager::PlaceOven) &&
                          !TutorialManager::Pending(&TutorialManager::pickPizzasFromOven);
}
