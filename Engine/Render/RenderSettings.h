#pragma once
#include "Engine/Core/Component.h"

namespace engine {

struct RenderEnvironment {
    Vector4 ambientSky{0.55f, 0.55f, 0.6f, 1.f};    // ambient from above
    Vector4 ambientGround{0.35f, 0.3f, 0.28f, 1.f}; // ambient from below
    bool fog = false;
    enum class FogMode { Linear, Exponential, ExponentialSquared } fogMode = FogMode::Linear;
    Vector4 fogColor{0.75f, 0.8f, 0.85f, 1.f};
    float fogStart = 30.f;
    float fogEnd = 120.f;
    float fogDensity = 0.01f;
    Vector4 skyTop{0.35f, 0.55f, 0.85f, 1.f};
    Vector4 skyHorizon{0.85f, 0.88f, 0.92f, 1.f};
    Vector4 skyBottom{0.45f, 0.42f, 0.4f, 1.f};
};

// Scene-wide ambient, fog and sky. One per scene; without one the defaults apply.
class RenderSettings : public Component {
public:
    RenderEnvironment environment;

    static RenderSettings* instance() { return instance_; }
    // The active settings' environment, or the defaults.
    static const RenderEnvironment& current();
    // Fog on/off for the active settings (performance profiles switch it off).
    static void SetFog(bool on);

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    static inline RenderSettings* instance_ = nullptr;
};

} // namespace engine
