/*
 * Fills the voice flag from the object's data when the component is loaded.
 */
#include "Game/Customers/CustomerOutfit.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

PIZZERIA_COMPONENT(CustomerOutfit);

void CustomerOutfit::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "isMale", isMale);
}
