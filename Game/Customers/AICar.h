#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

// A car that drives down the street now and then: shown at its start, driven to EndPt, hidden.
class AICar : public engine::Component {
public:
    float carSpeed = 8.f;
    engine::Ref<engine::GameObject> EndPt;
    engine::Ref<engine::GameObject> SelectedCar;
    engine::Vector3 startPos{0.f};

    bool reachedDestination() const;
    // One frame of driving: moves the body towards EndPt, never past it.
    void Drive(float dt, const engine::Vector3& direction);

    void Start() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Traffic();
};
