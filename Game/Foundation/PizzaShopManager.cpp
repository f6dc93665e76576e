#include "Game/Foundation/PizzaShopManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Storage/Storage_Shelfs.h"

PIZZERIA_COMPONENT(PizzaShopManager);

PizzaShopManager* PizzaShopManager::Instance() {
    if (!instance_) {
        if (engine::Scene* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<PizzaShopManager>(true);
    }
    return instance_.get();
}

void PizzaShopManager::Awake() {
    if (!instance_) instance_ = this;
}

void PizzaShopManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void PizzaShopManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string queue;
    if (engine::fields::Read(f, "CounterQueue", queue)) ctx.LinkObject(CounterQueue, queue);
}

bool PizzaShopManager::TryGetPizzaRacks(std::vector<Storage_Shelfs*>& list) const {
    for (auto& r : PizzaRacks)
        if (r && r->HasAnyObject()) list.push_back(r.get());
    return !list.empty();
}

bool PizzaShopManager::TryGetDinningTable(DiningTable*& table) const {
    table = nullptr;
    std::vector<DiningTable*> live;
    for (auto& t : DiningTables) {
        if (!t) continue;
        live.push_back(t.get());
        if (t->SittingsAvailable()) {
            table = t.get();
            return true;
        }
    }
    if (live.empty()) return false;
    table = live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
    return false;
}
