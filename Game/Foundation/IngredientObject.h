#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/IngredientTypes.h"

// Identity of an ingredient object.
class IngredientObject : public engine::Component {
public:
    IngredientTypes Type = IngredientTypes::None;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
