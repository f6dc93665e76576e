#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerEvents.h"

class SoftMask;

// On the spotlight's overlay: a touch on the dark part hides the spotlight, once the grace time
// after the overlay was enabled has passed. Earlier touches are ignored.
class SoftMaskHide : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<SoftMask> Mask;
    float InteractionDelay = 1.f;
    double InteractionTimer = 0.0; // unscaled time from which touches count

    // Restarts the grace time (the overlay appeared again).
    void Arm();

    void OnEnable() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
