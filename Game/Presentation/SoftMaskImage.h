#pragma once
#include "Engine/UI/Image.h"

// The spotlight's shape image: catches a touch only where its texture's alpha reaches
// `alphaHitTestMinimumThreshold`, so a touch in the clear cut-out reaches the widget below.
class SoftMaskImage : public engine::Image {
public:
    float alphaHitTestMinimumThreshold = 0.f;

    bool HitTest(const engine::Vector2& screenPoint, const engine::UIRect& rect) const override;
};
