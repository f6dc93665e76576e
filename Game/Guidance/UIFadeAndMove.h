#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

// A looping hand-gesture hint: the image fades in at `startPos`, slides to `endPos`, fades out and
// starts again, on game time.
class UIFadeAndMove : public engine::Component {
public:
    engine::Ref<engine::Image> uiImage;
    engine::Ref<engine::RectTransform> startPos, endPos; // markers beside the image
    float duration = 2.f;
    float fadeDuration = 0.5f;
    bool isMoving = false;

    void OnEnable() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Loop();
};
