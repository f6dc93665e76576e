#pragma once
#include "Engine/Core/Component.h"

// The voice flag of a customer's body: male or female reaction clips.
class CustomerOutfit : public engine::Component {
public:
    bool isMale = true;

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
