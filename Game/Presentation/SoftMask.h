#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/Presentation/MaskType.h"
#include "Game/Presentation/SpriteMask.h"
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine
class SoftMaskImage;

// The spotlight: darkens the screen except for a cut-out over one target widget, optionally with a
// pointing hand, the cut-out closing in from ScaleFactor times the target's size along animCurve
// while the overlay fades in over Duration seconds.
//
// Scene shape: rectForSize is moved and sized onto the target; under it a dim with a rectangular
// hole the size of rectForSize, and targetImage stretched over it drawing the cut-out shape.
class SoftMask : public engine::Component {
public:
    bool isActive = false;
    engine::Ref<SoftMaskImage> targetImage;
    engine::Ref<engine::RectTransform> rectForSize;
    engine::Ref<engine::RectTransform> handAnimation;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float Duration = 1.f;
    float ScaleFactor = 3.f;
    float alpha = 1.f;
    float threshold = 1.f;
    std::vector<SpriteMask> Masks;

    // Restarts the show: after `delay` seconds the cut-out closes in on `target`; `hand` (may be
    // null) is where the hand points. A target that is gone abandons the show.
    void Show(MaskType type, engine::GameObject* target, engine::GameObject* hand = nullptr,
              float delay = 0.f);
    // Hides the cut-out and the hand and stops a show still under way.
    void Hide();
    // The first configured mask of that type; logged and null when there is none.
    SpriteMask* GetMask(MaskType type);
    // Centre of the target's rectangle in screen pixels.
    static engine::Vector2 RectCenterPosition(const engine::GameObject* target);
    bool animating() const { return animation_.running(); }
    // The widget the cut-out was last put on.
    engine::GameObject* target() const { return target_.get(); }

    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Animate(MaskType type, engine::Ref<engine::GameObject> target,
                            engine::Ref<engine::GameObject> hand, float delay);
    void SetOverlayAlpha(float a);
    // Canvas units of the rectangle that holds rectForSize, per screen pixel.
    engine::Vector2 UnitsPerPixel() const;

    engine::Coroutine animation_;
    engine::Ref<engine::GameObject> target_;
};
