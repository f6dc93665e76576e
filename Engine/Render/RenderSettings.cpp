/*
 * Holds the ambient, fog and sky values that drawing code reads through a static accessor. A
 * component registers itself on Awake and withdraws on OnDestroy, and readers get built-in
 * defaults while none is registered.
 */
#include "Engine/Render/RenderSettings.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {

PIZZERIA_COMPONENT(RenderSettings);

const RenderEnvironment& RenderSettings::current() {
    static const RenderEnvironment defaults;
    return instance_ ? instance_->environment : defaults;
}

void RenderSettings::SetFog(bool on) {
    if (instance_) instance_->environment.fog = on;
}

void RenderSettings::Awake() {
    // The latest component to awake takes over from an earlier one.
    instance_ = this;
}

void RenderSettings::OnDestroy() {
    // If another instance has already taken over, destroying this one must not unregister it.
    if (instance_ == this) instance_ = nullptr;
}

void RenderSettings::Deserialize(const nlohmann::json& j, LoadContext&) {
    auto& e = environment;
    fields::Read(j, "ambientSky", e.ambientSky);
    fields::Read(j, "ambientGround", e.ambientGround);
    Vector4 ambient;
    // A single ambient colour overrides both the sky and ground values read above, so it has to be
    // read after them.
    if (fields::Read(j, "ambientColor", ambient)) e.ambientSky = e.ambientGround = ambient;
    fields::Read(j, "fog", e.fog);
    std::string mode;
    // An unrecognised mode name leaves the current mode unchanged.
    if (fields::Read(j, "fogMode", mode)) {
        if (mode == "Linear")
            e.fogMode = RenderEnvironment::FogMode::Linear;
        else if (mode == "Exponential")
            e.fogMode = RenderEnvironment::FogMode::Exponential;
        else if (mode == "ExponentialSquared")
            e.fogMode = RenderEnvironment::FogMode::ExponentialSquared;
    }
    fields::Read(j, "fogColor", e.fogColor);
    fields::Read(j, "fogStart", e.fogStart);
    fields::Read(j, "fogEnd", e.fogEnd);
    fields::Read(j, "fogDensity", e.fogDensity);
    fields::Read(j, "skyTop", e.skyTop);
    fields::Read(j, "skyHorizon", e.skyHorizon);
    fields::Read(j, "skyBottom", e.skyBottom);
}

} // namespace engine
