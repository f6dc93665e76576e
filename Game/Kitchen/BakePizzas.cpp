#include "Game/Kitchen/BakePizzas.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

PIZZERIA_COMPONENT(BakePizzas);

void BakePizzas::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "ToBakePizzaType", ToBakePizzaType);
    engine::fields::Read(f, "DefaultCapacity", DefaultCapacity);
    engine::fields::Read(f, "DefaultTimerBTW", DefaultTimerBTW);
}
