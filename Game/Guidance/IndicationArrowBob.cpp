/*
 * Moves a model along a cosine wave: OnEnable restarts the wave at its lowest point and Update
 * advances it by the frame time.
 */
#include "Game/Guidance/IndicationArrowBob.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include <cmath>

PIZZERIA_COMPONENT(IndicationArrowBob);

void IndicationArrowBob::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "model", p)) ctx.LinkObject(model, p);
    engine::fields::Read(f, "height", height);
    engine::fields::Read(f, "period", period);
}

void IndicationArrowBob::OnEnable() {
    phase_ = 0.f;
}

void IndicationArrowBob::Update() {
    if (!model || period <= 0.f) return;
    // The fraction of a bob done so far; fmod keeps it below 1, so it does not grow and lose
    // precision.
    phase_ = std::fmod(phase_ + engine::Time::deltaTime() / period, 1.f);
    // Phase 0 gives 0, 0.25 half the height and 0.5 all of it: 0, 0.06 and 0.12 with a height of
    // 0.12.
    const float y = 0.5f * height * (1.f - std::cos(phase_ * 2.f * 3.14159265f));
    model->transform()->setLocalPosition({0.f, y, 0.f});
}
