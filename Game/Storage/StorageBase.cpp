/*
 * Keeps the portions customers take from and picks one of them at random. AddPizza fills a portion
 * by index, while TryGetPizzaPortion offers only portions with a live object and notes the kind of
 * the chosen portion's last pizza.
 */
#include "Game/Storage/StorageBase.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Platform/Debug.h"
#include "Game/Kitchen/PizzaInformation.h"
#include <vector>

PizzaInformation* StorageRacks::LastPizza() const {
    if (Objects.empty() || !Objects.back()) return nullptr;
    return Objects.back()->GetComponent<PizzaInformation>();
}

StorageBase::StorageBase() {
    // Each portion's position equals its array index, so the order of StoragePosition must match
    // the indices passed to AddPizza.
    for (int i = 0; i < kPortionCount; ++i)
        Racks[static_cast<size_t>(i)].RackPos = static_cast<StoragePosition>(i);
}

bool StorageBase::HasAnyObject() const {
    for (auto& r : Racks)
        if (r.hasObjects()) return true;
    return false;
}

bool StorageBase::TryGetPizzaPortion(StorageRacks*& portion) {
    portion = nullptr;
    // Drawing from the filled portions alone avoids retries: with only portions 1 and 3 filled,
    // the draw is between two entries.
    std::vector<StorageRacks*> filled;
    for (auto& r : Racks)
        if (r.hasObjects()) filled.push_back(&r);
    if (filled.empty()) return false;
    lastPortion = filled[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(filled.size())))];
    // When the last object is gone or is not a pizza, type keeps its earlier value.
    if (PizzaInformation* p = lastPortion->LastPizza()) type = p->Type;
    portion = lastPortion;
    lastPortion = nullptr;
    return true;
}

void StorageBase::AddPizza(engine::GameObject* object, int portionIndex) {
    if (portionIndex < 0 || portionIndex >= kPortionCount) {
        engine::Debug::LogError("No portion " + std::to_string(portionIndex) + " on " +
                                (gameObject() ? gameObject()->name() : std::string("storage")));
        return;
    }
    Racks[static_cast<size_t>(portionIndex)].AddPizza(object);
}

void StorageBase::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string standing;
    if (engine::fields::Read(f, "StandingPt", standing)) ctx.LinkObject(StandingPt, standing);
}
