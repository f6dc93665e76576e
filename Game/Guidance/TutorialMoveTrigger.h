#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

// The place the tutorial sends the player with the oven's box: walking into the volume (`size`,
// centred on the object) completes that step, makes the carried box openable and holds the player
// still for the opening and placing steps.
class TutorialMoveTrigger : public engine::Component {
public:
    engine::Vector3 size{2.f, 2.f, 2.f};

    // True when `point` lies inside the volume.
    bool Contains(const engine::Vector3& point) const;
    void Entered();

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
