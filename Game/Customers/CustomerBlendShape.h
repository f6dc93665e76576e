#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class BlendShapeRenderer;
}

// Makes the face blink: blend shape 0 follows the blink curve every blinkInterval seconds.
class CustomerBlendShape : public engine::Component {
public:
    engine::Ref<engine::BlendShapeRenderer> meshRenderer;
    engine::AnimationCurve blinkCurve;
    float blinkInterval = 5.f;

    void OnEnable() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Blink();
};
