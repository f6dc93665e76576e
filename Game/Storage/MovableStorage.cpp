#include "Game/Storage/MovableStorage.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

PIZZERIA_COMPONENT(MovableStorage);

void MovableStorage::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "Furniture", Furniture);
    engine::fields::Read(f, "ShelfType", ShelfType);
}
