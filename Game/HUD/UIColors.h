#pragma once
#include "Engine/Core/Math.h"

// Colours the HUD calls use: green adds, anything else deducts.
namespace uicolors {
inline const engine::Vector4 Green{0.f, 1.f, 0.f, 1.f};
inline const engine::Vector4 Red{1.f, 0.f, 0.f, 1.f};
inline const engine::Vector4 Yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
inline const engine::Vector4 White{1.f, 1.f, 1.f, 1.f};
inline bool IsGreen(const engine::Vector4& c) {
    const engine::Vector4 d = c - Green;
    return glm::dot(d, d) < 1e-10f;
}
} // namespace uicolors
