/*
 * Runs an oven's baking. Each frame Update passes the frame time to Step, which runs down the
 * boost, advances the bake timer and, when the time is reached, puts a pizza into a free slot.
 * Level, capacity and baking time live in the BakingOven on the same object, which also restores
 * this state and switches baking on through CanBakePizza. The slot flags and AvailablePizzas have
 * to change together, and the count and boost are mirrored to the oven's entry in the saved
 * record.
 */
#include "Game/Kitchen/BakePizzas.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Monetization/Services/MonetizationServices.h"
#include <algorithm>
#include <cmath>

PIZZERIA_COMPONENT(BakePizzas);

namespace {
// Null when there is no oven or its index lies outside the record, so callers skip both the update
// and the save. The pointer aims into the container itself, so look it up again after entries are
// added.
BakingOvenX* Entry(const BakingOven* oven) {
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    const int i = oven ? oven->FurnitureIndex() : -1;
    return i >= 0 && i < static_cast<int>(ovens.size()) ? &ovens[static_cast<size_t>(i)] : nullptr;
}
} // namespace

void BakePizzas::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    namespace fl = engine::fields;
    fl::Read(f, "ToBakePizzaType", ToBakePizzaType);
    fl::Read(f, "DefaultCapacity", UpgradeInfo.DefaultCapacity);
    fl::Read(f, "DefaultTimerBTW", UpgradeInfo.DefaultTimerBTW);
    // At least 1, because BakingOven takes a capacity of 0 as the sign of a new oven that still
    // needs its defaults.
    UpgradeInfo.DefaultCapacity = std::max(UpgradeInfo.DefaultCapacity, 1);
    // With a time of zero or less, the timer test in Step would pass on every call.
    if (!std::isfinite(UpgradeInfo.DefaultTimerBTW) || UpgradeInfo.DefaultTimerBTW <= 0.f)
        UpgradeInfo.DefaultTimerBTW = 20.f;
    if (const auto* steps = fl::Find(f, "ovenData")) UpgradeInfo.ReadSteps(*steps);
    std::vector<std::string> paths;
    if (fl::Read(f, "pizzaSpawnPoints", paths)) {
        // One slot per path; this number later caps the oven's capacity.
        pizzaSpawnPoints.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            ctx.LinkObject(pizzaSpawnPoints[i].t, paths[i]);
    }
    if (fl::Read(f, "itemsToDisable", paths)) {
        itemsToDisable.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            ctx.LinkObject(itemsToDisable[i], paths[i]);
    }
    std::string p;
    if (fl::Read(f, "BoostEffect", p)) ctx.LinkObject(BoostEffect, p);
    if (fl::Read(f, "timerFill", p)) ctx.LinkObject(timerFill, p);
}

BakingOven* BakePizzas::bakingOven() const {
    return GetComponent<BakingOven>();
}

// An oven capacity of 6 on 4 slots gives 4; without an oven it is 0 and nothing can be baked.
int BakePizzas::Capacity() const {
    const BakingOven* oven = bakingOven();
    return std::min(oven ? oven->bakingOvenCapacity : 0, SlotCount());
}

// 5 seconds into a 20 second bake gives 0.25. A missing oven or a zero time gives 0 instead of a
// division by zero.
float BakePizzas::TimerFraction() const {
    const BakingOven* oven = bakingOven();
    const float t = oven ? oven->TimerBTW : 0.f;
    return t > 0.f ? std::clamp(bakingTimer / t, 0.f, 1.f) : 0.f;
}

// The level counts the steps already applied, so it is also the index of the next one: level 0
// asks for step 0.
const OvenData* BakePizzas::NextUpgradeOvenData() const {
    const BakingOven* oven = bakingOven();
    return UpgradeInfo.Step(oven ? oven->CurrentLevel : 0);
}

const OvenData* BakePizzas::MxnOvenData() const {
    return UpgradeInfo.Last();
}

void BakePizzas::Start() {
    // A running boost is written when the game goes to the background or quits.
    auto flush = [this] {
        if (IsBoostEnable) SaveBoostState();
    };
    // Only the move to the background writes; coming back does not.
    appEvents_ += engine::AppEvents::pauseChanged().Subscribe([flush](bool background) {
        if (background) flush();
    });
    appEvents_ += engine::AppEvents::quitting().Subscribe(flush);
    if (BoostEffect) BoostEffect->SetActive(IsBoostEnable);
}

void BakePizzas::Update() {
    Step(engine::Time::deltaTime());
}

void BakePizzas::Step(float dt) {
    BakingOven* oven = bakingOven();
    if (!CanBakePizza || !oven) return;
    // Done before the room check, so a boost also runs out while the oven is full. One that ends
    // in this frame has already set Multiplier back to 1 when the timer advances below.
    if (IsBoostEnable) AdvanceBoost(dt);
    const bool room = AvailablePizzas < Capacity();
    ShowWorking(room);
    if (!room) return;
    // With the boost's factor of 7, a 20 second pizza takes about 2.9 seconds.
    bakingTimer += dt * Multiplier;
    // At most one pizza per call, and the timer restarts from zero even when InstantiatePizza
    // returns null, so the next attempt comes a full baking time later.
    if (bakingTimer >= oven->TimerBTW) {
        bakingTimer = 0.f;
        InstantiatePizza();
    }
    if (timerFill) {
        engine::Vector3 s = timerFill->transform()->localScale();
        // Keeps the bar's scale above zero right after the timer restarts.
        s.x = std::max(TimerFraction(), 0.001f);
        timerFill->transform()->setLocalScale(s);
    }
}

// Step calls this every frame, so SetActive is called only where the state differs.
void BakePizzas::ShowWorking(bool show) {
    for (auto& g : itemsToDisable)
        if (g && g->activeSelf() != show) g->SetActive(show);
    if (timerFill && timerFill->activeSelf() != show) timerFill->SetActive(show);
}

// Every check that can return null comes before the first change, so a failed call leaves the
// slots, the count and the record as they were.
engine::GameObject* BakePizzas::InstantiatePizza(bool counted) {
    BakingOven* oven = bakingOven();
    if (!oven || AvailablePizzas >= Capacity()) return nullptr;
    // Slots without a linked spawn object are passed over.
    auto slot = std::find_if(pizzaSpawnPoints.begin(), pizzaSpawnPoints.end(),
                             [](const SpawnSlot& s) { return !s.isOccupied && s.t; });
    if (slot == pizzaSpawnPoints.end()) return nullptr;
    const GameDataManager* gdm = GameDataManager::instance();
    const PizzaInfo* info = gdm ? gdm->GetPizzaInfo(ToBakePizzaType) : nullptr;
    const engine::TemplatePtr t = info ? info->Template() : nullptr;
    if (!t) {
        engine::Debug::LogWarning("No boxed-pizza template for " + ToString(ToBakePizzaType));
        return nullptr;
    }
    engine::Transform* at = slot->t->transform();
    engine::GameObject* pizza = engine::Instantiate(t, at->position(), at->rotation(), at);
    if (!pizza) return nullptr;
    slot->isOccupied = true;
    slot->i = pizza;
    // The distance from the first slot is the index: the third slot gives 2.
    NewIndex = static_cast<int>(slot - pizzaSpawnPoints.begin());
    if (auto* p = pizza->GetComponent<PizzaInformation>()) {
        p->ApplyDefaultSettings(ToBakePizzaType, -1);
        p->AssignOven(this);
        p->isPlaced = true;
    }
    if (counted) {
        auto& eco = EconomyData::Instance();
        ++eco.BakedPizzaCount;
        EconomyData::Save();
        MonetizationServices::Analytics::SendAppMetricaEvent(
            "GameData", {"StoreLevel", "Level_" + std::to_string(eco.CurrentStoreLevel), "BakedPizzas",
                         std::to_string(eco.BakedPizzaCount)});
    }
    ++AvailablePizzas;
    // Restored pizzas pass here too, so bringing back three writes the counts 1, 2 and 3 in turn
    // and ends at the saved number.
    if (BakingOvenX* e = Entry(oven)) {
        e->UpdatePizzaCount(AvailablePizzas);
        BakingOvensData::Save();
    }
    return pizza;
}

// Finds the slot by the pizza it holds. A pizza that is in no slot, or was already removed,
// changes nothing, so a repeated call cannot lower the count twice.
void BakePizzas::RemovePizza(engine::GameObject* pizza) {
    auto slot = std::find_if(pizzaSpawnPoints.begin(), pizzaSpawnPoints.end(),
                             [&](const SpawnSlot& s) { return s.isOccupied && s.i.get() == pizza; });
    // An occupied slot whose reference reads null would match a null argument, hence the separate
    // test.
    if (!pizza || slot == pizzaSpawnPoints.end()) return;
    slot->isOccupied = false;
    slot->i.reset();
    AvailablePizzas = std::max(AvailablePizzas - 1, 0);
    // Written now: a quit before the next pizza must not bring the taken one back.
    if (BakingOvenX* e = Entry(bakingOven())) {
        e->UpdatePizzaCount(AvailablePizzas);
        BakingOvensData::Save();
    }
}

// Calling this during a running boost sets the time back to the full duration; it does not add to
// what is left.
void BakePizzas::EnableBoost() {
    IsBoostEnable = true;
    BoostTime = EconomyData::Instance().ovenBoostTotalDuration;
    Multiplier = kBoostMultiplier;
    if (BoostEffect) BoostEffect->SetActive(true);
    if (BakingOven* oven = bakingOven()) oven->UpdateBoosterTimerTextUI(BoostTime);
    SaveBoostState();
}

void BakePizzas::SaveBoostState() {
    // Any save restarts the interval, so the next periodic write comes kBoostSaveSeconds after the
    // latest one.
    sinceBoostSave_ = 0.f;
    if (BakingOvenX* e = Entry(bakingOven())) {
        e->UpdateBoostData(IsBoostEnable, IsBoostEnable ? BoostTime : 0.f);
        BakingOvensData::Save();
    }
}

void BakePizzas::AdvanceBoost(float dt) {
    BoostTime -= dt;
    if (BoostTime <= 0.f) {
        BoostTime = 0.f;
        Multiplier = 1.f;
        IsBoostEnable = false;
        if (BoostEffect) BoostEffect->SetActive(false);
        TimerText.clear();
        // Written at once, so that a reload does not bring back the time last saved for a boost
        // that has ended.
        SaveBoostState();
        return;
    }
    Multiplier = kBoostMultiplier;
    if (BakingOven* oven = bakingOven()) oven->UpdateBoosterTimerTextUI(BoostTime);
    // The time left is kept in the record every frame but written only now and then.
    if (BakingOvenX* e = Entry(bakingOven())) e->UpdateBoostData(true, BoostTime);
    sinceBoostSave_ += dt;
    // If the game stops without a pause or quit event, roughly the last 5 seconds of countdown are
    // missing from the saved file.
    if (sinceBoostSave_ >= kBoostSaveSeconds) SaveBoostState();
}
