#include "Game/Presentation/PerformanceSettings.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Renderer.h"
#include <algorithm>
#include <cmath>

void PerformanceSettings::SetResolution(float factor) {
    if (!std::isfinite(factor)) factor = 1.f;
    factor = std::clamp(factor, 0.1f, 1.f);
    // Based on the display's own size, so applying it again never shrinks the picture further.
    const engine::Resolution native = engine::Screen::nativeResolution();
    engine::Screen::SetResolution(static_cast<int>(static_cast<float>(native.width) * factor),
                                  static_cast<int>(static_cast<float>(native.height) * factor), true);
    // A desktop window keeps its size: the scene is rendered at the factor and scaled up.
    engine::Renderer::SetRenderScale(factor);
}
