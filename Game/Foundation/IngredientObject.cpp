#include "Game/Foundation/IngredientObject.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Foundation/CatalogueFields.h"

PIZZERIA_COMPONENT(IngredientObject);

void IngredientObject::Deserialize(const nlohmann::json& fields, engine::LoadContext&) {
    CatalogueFields f(fields, "IngredientObject");
    f.Read("Type", Type);
}
