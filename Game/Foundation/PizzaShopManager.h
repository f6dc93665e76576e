#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include <vector>

class Storage_Shelfs;
class DiningTable;

// Registry of the shop: the counter queue, the customer-facing display storages and the dining sets.
class PizzaShopManager : public engine::Component {
public:
    // The registry; looked up in the scene when used before it woke.
    static PizzaShopManager* Instance();

    engine::Ref<engine::GameObject> CounterQueue;
    std::vector<engine::Ref<Storage_Shelfs>> PizzaRacks;
    std::vector<engine::Ref<DiningTable>> DiningTables;

    // Appends every registered display storage that holds at least one object; true when the list
    // is non-empty afterwards (counting entries the caller already had).
    bool TryGetPizzaRacks(std::vector<Storage_Shelfs*>& list) const;
    // The first registered set with a free seat and true; else a set picked at random and false;
    // null and false when no set is registered.
    bool TryGetDinningTable(DiningTable*& table) const;

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    static inline engine::Ref<PizzaShopManager> instance_;
};
