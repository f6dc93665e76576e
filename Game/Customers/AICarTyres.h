#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include <vector>

// Spins a car's wheels about their own x axis.
class AICarTyres : public engine::Component {
public:
    float speed = 60.f;
    std::vector<engine::Ref<engine::GameObject>> tyres;
    engine::Vector3 forwardAxis{0.f};
    int length = 0;

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
