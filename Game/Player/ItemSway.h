#pragma once
#include "Engine/Core/Component.h"

// On the held-item holder: leans against the look movement and settles back when the look stops.
class ItemSway : public engine::Component {
public:
    float smooth = 8.f;     // share of the way to the lean per second
    float multiplier = 2.f; // degrees of lean per unit of look input

    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
