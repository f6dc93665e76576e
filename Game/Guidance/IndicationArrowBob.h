#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

// Bobs the indication arrow's model up and down over its target while it is shown.
class IndicationArrowBob : public engine::Component {
public:
    engine::Ref<engine::GameObject> model;
    float height = 0.12f; // metres from the lowest to the highest point
    float period = 0.9f;  // seconds for one bob

    void OnEnable() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    float phase_ = 0.f;
};
