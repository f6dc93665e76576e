#pragma once
#include "Engine/Core/Component.h"

// One tip note of a table's pile, worth a fixed whole number of dollars.
class TipCashController : public engine::Component {
public:
    engine::Ref<engine::GameObject> myTrail; // shown while the note flies
    int CashAmount = 2;

    void ShowTrail(bool on);
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
