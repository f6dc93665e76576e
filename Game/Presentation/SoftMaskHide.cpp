/*
 * Hides the linked spotlight on a pointer press, but only after a grace time that restarts on each
 * enable.
 */
#include "Game/Presentation/SoftMaskHide.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include "Game/Presentation/SoftMask.h"

PIZZERIA_COMPONENT(SoftMaskHide);

void SoftMaskHide::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "Mask", p)) ctx.Link(Mask, p);
    engine::fields::Read(f, "InteractionDelay", InteractionDelay);
}

void SoftMaskHide::OnEnable() {
    Arm();
}

void SoftMaskHide::Arm() {
    // Uses the unscaled clock, so slowed or paused game time does not stretch the wait. Armed at
    // 20.0 with a delay of 1, presses count after 21.0.
    InteractionTimer = engine::Time::unscaledTimeAsDouble() + InteractionDelay;
}

void SoftMaskHide::OnPointerDown(const engine::PointerEventData&) {
    if (engine::Time::unscaledTimeAsDouble() > InteractionTimer && Mask) Mask->Hide();
}
