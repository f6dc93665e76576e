#include "Game/Storage/MovableStorage_Customers.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Game/Storage/Storage_Shelfs.h"

PIZZERIA_COMPONENT(MovableStorage_Customers);

void MovableStorage_Customers::Awake() {
    if (!storage_) storage_ = GetComponent<Storage_Shelfs>();
}

Storage_Shelfs* MovableStorage_Customers::shelfs() const {
    return storage_ ? storage_.get() : GetComponent<Storage_Shelfs>();
}

void MovableStorage_Customers::SetFurnitureIndex(int index) {
    furnitureIndex_ = index;
    if (Storage_Shelfs* s = shelfs()) s->FurnitureIndex = index;
}

void MovableStorage_Customers::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "Furniture", Furniture);
}
