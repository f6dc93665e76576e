#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Image;
}

// Splash screen: once the privacy policy is accepted, fills its bar and loads the loading scene.
class DummySplashLoading : public engine::Component {
public:
    engine::Ref<engine::Image> fillImage;
    float loadingDuration = 3.f;

    void LoadSplash();
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Splash();
    int policyToken_ = 0;
    bool started_ = false;
};
