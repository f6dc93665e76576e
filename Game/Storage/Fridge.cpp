#include "Game/Storage/Fridge.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/FurnitureEntries.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/Storage_Shelfs.h"

PIZZERIA_COMPONENT(Fridge);

MovableStorage_Customers* Fridge::storage() const {
    return GetComponent<MovableStorage_Customers>();
}

int Fridge::FurnitureIndex() const {
    auto* s = storage();
    return s ? s->FurnitureIndex() : -1;
}

void Fridge::SaveMovableData(engine::Transform* t) {
    EnvInitializer* env = EnvInitializer::Instance();
    if (added_ || !env || !t) return;
    added_ = true;
    const int index = env->RegisterFridge(this);
    furniture::AppendEntryIfMissing<RefrigeratorsData>(RefrigeratorsData::Instance().Refrigerators,
                                                       env->Refrigerators.size(), t->position(),
                                                       t->eulerAngles(), 4);
    if (auto* s = storage()) s->SetFurnitureIndex(index);
    if (auto* shop = PizzaShopManager::Instance())
        if (auto* shelfs = GetComponent<Storage_Shelfs>()) shop->PizzaRacks.emplace_back(shelfs);
}

void Fridge::SavePosition(engine::Transform* t) {
    SaveMovableData(t);
    furniture::StorePose<RefrigeratorsData>(RefrigeratorsData::Instance().Refrigerators, FurnitureIndex(), t);
}
