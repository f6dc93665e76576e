#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include <vector>

namespace engine {
class Collider;
}
class CustomerController;

// The street volume in front of a walking customer: meeting another customer, it steps aside to one
// of its side points for a moment, then carries on to where it was going.
class AICollideAvoidance : public engine::Component {
public:
    static constexpr double kSideStepSeconds = 0.3;

    engine::Ref<CustomerController> controller;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::GameObject> previousPoint;
    std::vector<engine::Ref<engine::GameObject>> randomPathPoint;

    void Awake() override;
    void OnDisable() override;
    // Moving bodies do not report overlaps with each other: the volume looks for customers itself.
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine BackOnTrack();
    std::vector<engine::Ref<engine::Collider>> touching_;
};
